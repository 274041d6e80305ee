" Merrow projects: Pascal for the 8051, NAME.p80.
autocmd BufNewFile,BufRead *.p80 setfiletype merrow
