; SYNTAX TEST "source.asm8051.merrow" "a generated assembler source"
DELAY:  MOV     R7,#0C8H        ; from the Pascal source
; <----- entity.name.label.asm8051.merrow
;       ^^^ keyword.other.mnemonic.asm8051.merrow
;               ^^ variable.language.register.asm8051.merrow
;                   ^^^^ constant.numeric.hex.asm8051.merrow
;                               ^^^^^^^^^^^^^^^^^^^^^^^^ comment.line.semicolon.asm8051.merrow
        DB      'It''s'
;       ^^ keyword.directive.asm8051.merrow
;               ^^^^^^^ string.quoted.single.asm8051.merrow
