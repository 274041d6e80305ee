" Merrow's Pascal for the 8051: Pascal, the string section (a START AT $ADDR
" line, NAME := 'TEXT'; declarations, a blank line to close it), character
" literals such as 'A', the procedure directives {*EXTERNAL} and
" {*ASSEMBLER}, and assembler procedure bodies as 8051 assembler, up to the
" line that holds END; (END a word of its own).
if exists('b:current_syntax')
  finish
endif

syn case ignore

syn keyword merrowStatement begin end if then else case of for to downto do while repeat until with goto label exit
syn keyword merrowStorage program unit uses interface implementation var const type procedure function array record set file packed forward interrupt absolute
syn keyword merrowOperator and or xor not div mod shl shr in
syn keyword merrowType byte char integer word boolean string real bit
syn keyword merrowConstant true false nil

syn match merrowHex /\$\x\+\>/
syn match merrowNumber /\<\d\+\%(\.\d\+\)\=\%(e[-+]\=\d\+\)\=\>/
syn region merrowString start=/'/ skip=/''/ end=/'/ contains=merrowQuote oneline
syn match merrowQuote /''/ contained
" One character between quotes, with no quote before or after: pre-processing
" turns it into a number.
syn match merrowChar /'\@<!'[\x0e-\x26\x28-\x7f]''\@!/

syn region merrowComment start=/{/ end=/}/ contains=merrowTodo
syn region merrowComment start=/(\*/ end=/\*)/ contains=merrowTodo
syn keyword merrowTodo TODO FIXME XXX contained
syn match merrowDirective /{\*external}/

syn region merrowStringSection matchgroup=merrowSectionStart
      \ start=/^\s*start\s\+at\s\+\$\x*/ end=/^\s*$/ contains=merrowSectionName,merrowString
syn match merrowSectionName /^\s*\h\w*\ze\s*:=/ contained

" A header with {*ASSEMBLER} (and no {*EXTERNAL}, which wins) opens the
" body; it ends just before the line with END;, which is Pascal again.
syn region merrowAsmBody matchgroup=merrowDirective
      \ start=/\%(.*{\*external}\)\@<!{\*assembler}\%(.*{\*external}\)\@!/
      \ end=/^\ze.*\%(\w\)\@<!end;/
      \ contains=@merrowAsm keepend
syn cluster merrowAsm contains=merrowAsmBegin,merrowAsmComment,merrowAsmLabel,merrowAsmMnemonic,
      \merrowAsmDirective,merrowAsmRegister,merrowAsmSfr,merrowAsmNumber,merrowAsmString,merrowAsmImmediate
syn match merrowAsmBegin /^\s*begin\>/ contained
syn match merrowAsmComment /;.*$/ contained
syn match merrowAsmLabel /^\s*[a-z_?][a-z0-9_?]*\ze\s*:/ contained
syn keyword merrowAsmMnemonic contained acall add addc ajmp anl call cjne clr cpl da dec div djnz inc jb jbc jc
      \ jmp jnb jnc jnz jz lcall ljmp mov movc movx mul nop orl pop push ret reti rl rlc rr rrc setb sjmp subb
      \ swap xch xchd xrl
syn keyword merrowAsmDirective contained org db dw ds equ set bit data idata xdata code cseg dseg xseg bseg iseg using
syn keyword merrowAsmRegister contained a b c ab acc dptr pc r0 r1 r2 r3 r4 r5 r6 r7
syn match merrowAsmRegister /@\%(r[01]\|dptr\|a\s*+\s*\%(dptr\|pc\)\)\>/ contained
syn keyword merrowAsmSfr contained p0 p1 p2 p3 sp dpl dph psw pcon tcon tmod tl0 tl1 tl2 th0 th1 th2 scon sbuf ie ip
      \ t2con rcap2l rcap2h ti ri tr0 tr1 tr2 tf0 tf1 tf2 ie0 ie1 it0 it1 ea es et0 et1 et2 ex0 ex1 ps pt0 pt1 pt2
      \ px0 px1 ren sm0 sm1 sm2 tb8 rb8 cy ac f0 rs0 rs1 ov
syn match merrowAsmImmediate /#/ contained
syn match merrowAsmNumber /\<\d\x*h\>\|\<[01]\+b\>\|\<\d\+d\=\>\|\$/ contained
syn match merrowAsmString /'\%([^']\|''\)*'/ contained

syn sync fromstart

hi def link merrowStatement Statement
hi def link merrowStorage StorageClass
hi def link merrowOperator Operator
hi def link merrowType Type
hi def link merrowConstant Constant
hi def link merrowHex Number
hi def link merrowNumber Number
hi def link merrowString String
hi def link merrowQuote SpecialChar
hi def link merrowChar Character
hi def link merrowComment Comment
hi def link merrowTodo Todo
hi def link merrowDirective PreProc
hi def link merrowSectionStart PreProc
hi def link merrowSectionName Identifier
hi def link merrowAsmBegin Statement
hi def link merrowAsmComment Comment
hi def link merrowAsmLabel Label
hi def link merrowAsmMnemonic Keyword
hi def link merrowAsmDirective PreProc
hi def link merrowAsmRegister Identifier
hi def link merrowAsmSfr Special
hi def link merrowAsmImmediate Operator
hi def link merrowAsmNumber Number
hi def link merrowAsmString String

let b:current_syntax = 'merrow'
