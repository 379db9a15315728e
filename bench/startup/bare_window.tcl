# The reference: a bare Tk window with a small canvas and one line on it.
wm title . "Bare"
canvas .c -width 200 -height 120
pack .c
.c create line 10 10 190 110
