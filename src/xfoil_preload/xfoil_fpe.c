/* Preloaded into the XFOIL child only. Debian's xfoil is built to enable floating-point traps at
 * start-up through the gfortran run-time; with its graphics switched off it then dies of SIGFPE.
 * This no-op takes the place of the run-time's trap set-up, so XFOIL computes as it does with its
 * graphics on. The name is the run-time's own. */
void _gfortran_set_fpe(int flags) {
    (void)flags;
}
