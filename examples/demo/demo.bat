#!/bin/sh
# Link etc. for the demo project. Merrow starts it in the project's folder
# with its own name as the one parameter: demo.bat demo.bat
#
# On Linux a NAME.bat may be a shell script like this one (with execute
# permission); it runs directly, without wine. The assembler here,
# mcu8051ide's, writes the program as demo.hex itself, so there is nothing
# to link: this checks that the program is there and says how large it is.
# With Windows tools the batch would link the program with the board
# monitor (which holds SendByte) and convert it to Intel HEX instead:
#   rl51 demo.obj, monitor.lib to demo.abs
#   oh demo.abs to demo.hex
if [ ! -s demo.hex ]; then
  echo "$1: there is no demo.hex - assemble the project first"
  exit 1
fi
echo "$1: demo.hex is ready for the programmer ($(wc -c < demo.hex) bytes of Intel HEX)."
