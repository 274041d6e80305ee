/*
 * Supplies the avrdude configuration text for the AT89S51 and AT89S52 as one constant string. The
 * AT89S51 is described in full and the AT89S52 names it as parent, restating only what differs, so
 * the first part must stay ahead of the second, and a change to its erase, lock or signature
 * entries can reach both.
 */
#include "board/AvrdudePartFile.h"

namespace merrow {

// The view points into a string literal, so it stays valid for the whole run and nobody frees it.
// Everything up to the closing conf delimiter is file content, comments included. Each flash size
// must match the address bits marked a in its read and write patterns: 4 + 8 = 12 bits give 4096
// bytes, 5 + 8 = 13 bits give 8192.
std::string_view AvrdudePartFileText() {
  // The byte-mode instructions only: avrdude's paged writes are an AVR's
  // page buffer, which these parts do not have.
  return R"conf(# The AT89S51 and AT89S52 for avrdude before 7.2, which knows neither:
# give this file with -C +merrow-at89s5x.conf. Merrow wrote it beside your
# project from the parts' data sheets (their serial programming
# instructions, byte by byte) and never writes over it: edit it if your
# programmer needs more. The STK500 device code 0xE1 has an Arduino with
# the ISP sketch drive the chip's RST high, as these parts need, where an
# AVR's goes low. The signature bytes lie 256 apart (000H, 100H, 200H),
# which avrdude 7.1 warns of twice when it reads this file.

part
    desc                   = "AT89S51";
    id                     = "89s51";
    prog_modes             = PM_ISP;
    mcuid                  = 2000;
    stk500_devcode         = 0xE1;
    signature              = 0x1e 0x51 0x06;
    reset                  = dedicated;
    chip_erase_delay       = 500000;
    pgm_enable             = "1010.1100--0101.0011--xxxx.xxxx--xxxx.xxxx";
    chip_erase             = "1010.1100--100x.xxxx--xxxx.xxxx--xxxx.xxxx";

    memory "flash"
        size               = 4096;
        min_write_delay    = 4000;
        max_write_delay    = 4000;
        readback           = 0xff 0xff;
        read               = "0010.0000--xxxx.aaaa--aaaa.aaaa--oooo.oooo";
        write              = "0100.0000--xxxx.aaaa--aaaa.aaaa--iiii.iiii";
    ;

    memory "signature"
        size               = 3;
        read               = "0 0 1 0 1 0 0 0  x x x x x x a1 a0  x x x x x x x 0  o o o o o o o o";
    ;

    memory "lock"
        size               = 1;
        min_write_delay    = 4000;
        max_write_delay    = 4000;
        read               = "0010.0100--xxxx.xxxx--xxxx.xxxx--xxxo.ooxx";
        write              = "1010.1100--1110.00ii--xxxx.xxxx--xxxx.xxxx";
    ;
;

part parent "89s51"
    desc                   = "AT89S52";
    id                     = "89s52";
    mcuid                  = 2001;
    signature              = 0x1e 0x52 0x06;

    memory "flash"
        size               = 8192;
        read               = "0010.0000--xxxa.aaaa--aaaa.aaaa--oooo.oooo";
        write              = "0100.0000--xxxa.aaaa--aaaa.aaaa--iiii.iiii";
    ;
;
)conf";
}

}  // namespace merrow
