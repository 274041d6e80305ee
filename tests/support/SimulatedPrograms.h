#pragma once

// Small 8051 programs in assembler source for the simulator's tests, each
// assembled by the test that runs it.

namespace merrow::test {

// Sends "Hi" and CR LF at 9600 baud, sets P1 to 5A and ends.
inline constexpr const char* kHello = R"(
        ORG 0
        MOV SCON,#50H
        MOV TMOD,#20H
        MOV TH1,#0FDH
        SETB TR1
        MOV DPTR,#MSG
LOOP:   CLR A
        MOVC A,@A+DPTR
        JZ DONE
        CLR TI
        MOV SBUF,A
        JNB TI,$
        INC DPTR
        SJMP LOOP
DONE:   MOV P1,#5AH
        SJMP $
MSG:    DB 'Hi',13,10,0
        END
)";

// Answers each byte it receives with the next one up, until a '.'.
inline constexpr const char* kEcho = R"(
        ORG 0
        MOV SCON,#50H
        MOV TMOD,#20H
        MOV TH1,#0FDH
        SETB TR1
AGAIN:  JNB RI,$
        MOV A,SBUF
        CLR RI
        CJNE A,#'.',SEND
        AJMP $
SEND:   INC A
        CLR TI
        MOV SBUF,A
        JNB TI,$
        SJMP AGAIN
        END
)";

// Sends 'A' for ever, as fast as the serial port goes (mode 2, SMOD set:
// a byte every 352 clock cycles).
inline constexpr const char* kFlood = R"(
        ORG 0
        MOV SCON,#90H
        ORL PCON,#80H
        MOV A,#'A'
AGAIN:  CLR TI
        MOV SBUF,A
        JNB TI,$
        SJMP AGAIN
        END
)";

// Sends every byte from 00 to FF once, at 57600 baud, and ends.
inline constexpr const char* kEveryByte = R"(
        ORG 0
        MOV SCON,#50H
        MOV TMOD,#20H
        MOV TH1,#0FFH
        ORL PCON,#80H
        SETB TR1
        MOV R0,#0
LOOP:   MOV A,R0
        CLR TI
        MOV SBUF,A
        JNB TI,$
        INC R0
        CJNE R0,#0,LOOP
        SJMP $
        END
)";

// Sends back each byte it receives, at 57600 baud, for ever.
inline constexpr const char* kEchoBack = R"(
        ORG 0
        MOV SCON,#50H
        MOV TMOD,#20H
        MOV TH1,#0FFH
        ORL PCON,#80H
        SETB TR1
AGAIN:  JNB RI,$
        MOV A,SBUF
        CLR RI
        CLR TI
        MOV SBUF,A
        JNB TI,$
        SJMP AGAIN
        END
)";

}  // namespace merrow::test
