" Merrow projects: comments as Pascal writes them, and :make builds the
" project with merrow-cli.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal comments=s:{,e:},s:(*,e:*)
setlocal commentstring={\ %s\ }
compiler merrow

let b:undo_ftplugin = 'setlocal comments< commentstring< makeprg< errorformat<'
