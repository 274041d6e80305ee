" :make runs merrow-cli build on the file being edited; the quickfix list
" takes the lines FILE.p80:LINE: message that merrow-cli writes after each
" tool line it traces to the source, and its own errors in the same form.
" The other lines of the build (the log, the tools' own lines) are left
" out, since each one that matters is followed by its traced line.
if exists('current_compiler')
  finish
endif
let current_compiler = 'merrow'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

CompilerSet makeprg=merrow-cli\ build\ %:S
" Only a line that begins with a file name ending in .p80 and a line
" number is taken, the name made of file name characters and blanks: not a
" tool's own FILE:LINE:COL: line about a generated file, and not the tool's
" text after merrow-cli's FILE.p80:LINE: prefix.
CompilerSet errorformat=%\\%%(%\\%%(%\\f%\\\|\ %\\)%#.%[pP]80:%\\)%\\@=%f:%l:\ %m,%-G%.%#
