# Runs under wish8.6 (withdrawn). Starts each command as a process of its own and measures the time
# until its window shows a drawn canvas, asking it through Tk's send: it answers only from its event
# loop, so the first "yes" is the first moment a user could see the plot.
# Usage: wish8.6 measure.tcl RUNS STDIN_FILE NAME COMMAND [NAME COMMAND ...]
wm withdraw .

lassign $argv runs stdin_file
set commands [lrange $argv 2 end]

# Asked of the target: is there a viewable canvas holding a drawn item (not only embedded windows)?
set plotted {apply {{} {
    set todo {.}
    while {[llength $todo]} {
        set todo [lassign $todo w]
        if {[winfo class $w] eq "Canvas" && [winfo viewable $w]} {
            foreach item [$w find all] {
                if {[$w type $item] in {line polygon}} { return 1 }
            }
        }
        lappend todo {*}[winfo children $w]
    }
    return 0
}}}

# The registered Tk application of process `pid`, or "" while it has none.
proc app_of {pid} {
    foreach name [winfo interps] {
        if {$name eq [tk appname]} continue
        if {![catch {send $name pid} answer] && $answer == $pid} { return $name }
    }
    return ""
}

# Milliseconds from the start of `command` to its plotted window; the process is then closed as
# by the window's close button and awaited, and must end with status 0.
proc one_run {command} {
    global plotted stdin_file
    set start [clock microseconds]
    set chan [open |[list {*}$command < $stdin_file 2>@ stderr] r]
    set pid [pid $chan]
    set app ""
    while {1} {
        if {$app eq ""} { set app [app_of $pid] }
        if {$app ne "" && ![catch {send $app $plotted} yes] && $yes} break
        if {[clock microseconds] - $start > 30000000} {
            exec kill $pid
            error "no plotted window from $command"
        }
        after 2
    }
    set elapsed [expr {([clock microseconds] - $start) / 1000.0}]
    send -async $app {apply {{} {
        set close [wm protocol . WM_DELETE_WINDOW]
        if {$close eq ""} { destroy . } else { uplevel #0 $close }
    }}}
    update  ;# sends the request: it leaves only when this interpreter's display is flushed
    close $chan
    return $elapsed
}

proc median {values} {
    set sorted [lsort -real $values]
    set n [llength $sorted]
    set mid [expr {$n / 2}]
    if {$n % 2} { return [lindex $sorted $mid] }
    return [expr {([lindex $sorted $mid-1] + [lindex $sorted $mid]) / 2.0}]
}

# Warm the file cache, then interleave the commands so drift hits them alike.
foreach {name command} $commands { one_run $command; one_run $command }
foreach {name command} $commands { set times($name) {} }
for {set i 0} {$i < $runs} {incr i} {
    foreach {name command} $commands { lappend times($name) [one_run $command] }
}
foreach {name command} $commands {
    set m($name) [median $times($name)]
    puts [format "median %7.2f ms  min %7.2f ms  %s (%d runs)" $m($name) [lindex [lsort -real $times($name)] 0] $name $runs]
}
lassign [lmap {name command} $commands {set name}] first second
if {$second ne ""} { puts [format "ratio %.2f  %s / %s" [expr {$m($first) / $m($second)}] $first $second] }
exit 0
