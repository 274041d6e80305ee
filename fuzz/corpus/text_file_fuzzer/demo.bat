@echo off
rem Link etc. for the demo project. Merrow starts it in the project folder
rem with its own name as the one parameter: demo.bat demo.bat
rem
rem Links the assembled program with the board monitor (which holds
rem SendByte) and converts the result to Intel HEX for the programmer.
rl51 demo.obj, monitor.lib to demo.abs
if errorlevel 1 goto failed
oh demo.abs to demo.hex
if errorlevel 1 goto failed
echo demo.hex is ready for the programmer.
goto done
:failed
echo %1: linking the demo failed.
:done
