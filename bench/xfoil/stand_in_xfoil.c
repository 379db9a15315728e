/* Stands in for XFOIL with none of its computing: reads the command script to its end and writes
 * the polar file XFOIL would write for one converged point. Built a second time with a delay that
 * plays XFOIL's computing, so the time from its end to the run's result can be seen. */
#include <stdio.h>
#include <time.h>

static const char kPolar[] =
    "  \n       XFOIL         Version 6.99\n  \n Calculated polar for: BrenlowProfile\n  \n"
    " 1 1 Reynolds number fixed          Mach number fixed         \n  \n"
    " xtrf =   1.000 (top)        1.000 (bottom)  \n"
    " Mach =   0.000     Re =     0.250 e 6     Ncrit =   9.000  9.000\n  \n"
    "   alpha    CL        CD       CDp       CM     Top_Xtr  Bot_Xtr  Top_Itr  Bot_Itr\n"
    "  ------ -------- --------- --------- -------- -------- -------- -------- --------\n"
    "   4.000   0.5438   0.00887   0.00228   0.0005   0.4081   0.9976  28.9513 159.6284\n";

int main(void) {
    char buffer[4096];
    while (fread(buffer, 1, sizeof buffer, stdin) > 0) {}
#ifdef FW_STAND_IN_DELAY_MS
    const struct timespec delay = {0, FW_STAND_IN_DELAY_MS * 1000000L};
    nanosleep(&delay, NULL);
#endif
    FILE* polar = fopen("polar.txt", "w");
    if (!polar) return 1;
    fputs(kPolar, polar);
    return fclose(polar) == 0 ? 0 : 1;
}
