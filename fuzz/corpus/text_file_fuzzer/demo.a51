; fake-tandor-compiler output (a test double)
	CSEG	AT	0000H
	LJMP	MAIN
; program Demo;
; { Merrow demo: greets over the serial line, sends the letters from A to Z
;   with a short pause after each, and says goodbye. A character literal in
;   a comment, such as 'x', stays as written. }
; 
; var
;    {Stringlist generated on 12/22/26 at 06:37:21}
;    Greeting at $8000 : string; {Hello from Merrow}
GREETING	EQU	08000H
;    Prompt at $8012 : string; {Letters: }
PROMPT	EQU	08012H
;    Farewell at $801C : string; {That''s all}
FAREWELL	EQU	0801CH
;   Letter : char;
; 
; procedure SendByte; {*EXTERNAL}
SENDBYTE:
; { Sends the accumulator over the serial line. Its code is the board
;   monitor's; demo.bat links it in. }
; begin
; end;
	RET
; 
; procedure Delay; {*ASSEMBLER}
DELAY:
; begin
; {         MOV     R7,#200 }
; { DLOOP:  DJNZ    R7,DLOOP }
; {         RET }
; end;
	RET
; 
; procedure SendChar(C : char);
SENDCHAR:
; begin
;   ACC := Ord(C);
;   SendByte;
; end;
	RET
; 
; procedure Send(Text : string);
SEND:
; var
;   I : byte;
; begin
;   for I := 1 to Length(Text) do
;     SendChar(Text[I]);
; end;
	RET
; 
; begin
MAIN:	MOV	SP,#2FH
;   Send(Greeting);
	MOV	DPTR,#GREETING
	LCALL	SEND
;   Send(Prompt);
	MOV	DPTR,#PROMPT
	LCALL	SEND
;   Letter := $41 {`A´};
	MOV	A,#041H
;   while Letter <= $5A {`Z´} do
	MOV	A,#05AH
;   begin
;     SendChar(Letter);
	LCALL	SENDCHAR
;     Delay;
	LCALL	DELAY
;     Letter := Succ(Letter);
;   end;
;   Send(Farewell);
	MOV	DPTR,#FAREWELL
	LCALL	SEND
; end.
MAIN_END:	SJMP	MAIN_END
; ----- End Of Tandor Relocate Segment -----
	END	
