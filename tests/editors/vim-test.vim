" Run by vim-test: the file type, the compiler plugin on real build output,
" and the syntax groups of the example's constructs. Each fault is a line
" in the file named by g:result; an empty file is a pass.
let s:faults = []

function! s:Expect(what, got, want) abort
  if a:got !=# a:want
    call add(s:faults, a:what . ': got "' . a:got . '", want "' . a:want . '"')
  endif
endfunction

call s:Expect('file type', &filetype, 'merrow')
call s:Expect('makeprg', &makeprg, 'merrow-cli build %:S')

" Each error at its source line, and none at the generated file's line that
" the compiler named.
cgetfile build.log
let s:entries = map(filter(getqflist(), 'v:val.valid'),
      \ '[fnamemodify(bufname(v:val.bufnr), ":t"), v:val.lnum, v:val.type, v:val.text]')
call s:Expect('quickfix entries', string(s:entries), string([
      \ ['demo.p80', 30, '', 'demo.p51(28): unknown identifier'],
      \ ['demo.p80', 44, '', 'demo.p51:42:3: error: too many']]))

" [text to find (the first match from the top), column offset in it, group]
let s:cases = [
      \ ['START AT', 0, 'merrowSectionStart'],
      \ ['Greeting :=', 0, 'merrowSectionName'],
      \ ["That''s", 4, 'merrowQuote'],
      \ ['{\*EXTERNAL}', 0, 'merrowDirective'],
      \ ['{\*ASSEMBLER}', 0, 'merrowDirective'],
      \ ['MOV ', 0, 'merrowAsmMnemonic'],
      \ ['R7,#200', 0, 'merrowAsmRegister'],
      \ ['#200', 0, 'merrowAsmImmediate'],
      \ ['#200', 1, 'merrowAsmNumber'],
      \ ['DLOOP:', 0, 'merrowAsmLabel'],
      \ ["'x'", 0, 'merrowComment'],
      \ ["Letter := 'A'", 10, 'merrowChar'],
      \ ['procedure SendChar', 0, 'merrowStorage'],
      \ ]
for [s:text, s:offset, s:want] in s:cases
  call cursor(1, 1)
  let [s:line, s:col] = searchpos('\C' . s:text, 'cW')
  if s:line == 0
    call add(s:faults, 'not in the fixture: ' . s:text)
    continue
  endif
  call s:Expect(s:text, synIDattr(synID(s:line, s:col + s:offset, 1), 'name'), s:want)
endfor
" The line that closes the assembler body is Pascal again.
call cursor(1, 1)
let s:end = search('^        RET$', 'cW') + 1
call s:Expect('the line after the body: ' . getline(s:end), synIDattr(synID(s:end, 1, 1), 'name'), 'merrowStatement')

call writefile(s:faults, g:result)
qall!
