;;; merrow-mode.el --- Merrow's Pascal for the 8051  -*- lexical-binding: t -*-

;; Copyright (c) The Merrow developers
;; SPDX-License-Identifier: MIT
;; Keywords: languages
;; Package-Requires: ((emacs "26.1"))

;;; Commentary:

;; A major mode for Merrow projects (NAME.p80): Pascal, the string section
;; (a START AT $ADDR line, NAME := 'TEXT'; declarations, a blank line to
;; close it), character literals such as 'A', the procedure directives
;; {*EXTERNAL} and {*ASSEMBLER}, and assembler procedure bodies as 8051
;; assembler, up to the line that holds END; (END a word of its own).
;;
;; M-x compile runs merrow-cli build on the project; the lines
;; FILE.p80:LINE: message that merrow-cli writes after each tool line it
;; traces to the source, and its own errors, take you to the source line.
;;
;; Put this file on the load path and add to your init file:
;;   (autoload 'merrow-mode "merrow-mode" nil t)
;;   (add-to-list 'auto-mode-alist '("\\.p80\\'" . merrow-mode))

;;; Code:

(require 'compile)

(defgroup merrow nil
  "Merrow's Pascal for the 8051."
  :group 'languages
  :prefix "merrow-")

(defcustom merrow-cli-program "merrow-cli"
  "The merrow-cli program that `compile' runs."
  :type 'string)

(defconst merrow--assembler-header-regexp
  "{\\*[Aa][Ss][Ss][Ee][Mm][Bb][Ll][Ee][Rr]}"
  "The directive of a procedure whose body is 8051 assembler.")

(defconst merrow--external-regexp
  "{\\*[Ee][Xx][Tt][Ee][Rr][Nn][Aa][Ll]}"
  "The directive of a procedure whose code comes from outside.")

(defconst merrow--body-end-regexp
  "\\(?:^\\|[^A-Za-z0-9_]\\)[Ee][Nn][Dd];"
  "What closes an assembler body: END; with END a word of its own.")

(defconst merrow--keywords
  '("begin" "end" "if" "then" "else" "case" "of" "for" "to" "downto" "do"
    "while" "repeat" "until" "with" "goto" "label" "exit"
    "program" "unit" "uses" "interface" "implementation" "var" "const"
    "type" "procedure" "function" "array" "record" "set" "file" "packed"
    "forward" "interrupt" "absolute"
    "and" "or" "xor" "not" "div" "mod" "shl" "shr" "in"))

(defconst merrow--types
  '("byte" "char" "integer" "word" "boolean" "string" "real" "bit"))

(defconst merrow--mnemonics
  '("acall" "add" "addc" "ajmp" "anl" "call" "cjne" "clr" "cpl" "da" "dec"
    "div" "djnz" "inc" "jb" "jbc" "jc" "jmp" "jnb" "jnc" "jnz" "jz" "lcall"
    "ljmp" "mov" "movc" "movx" "mul" "nop" "orl" "pop" "push" "ret" "reti"
    "rl" "rlc" "rr" "rrc" "setb" "sjmp" "subb" "swap" "xch" "xchd" "xrl"))

(defconst merrow--assembler-directives
  '("org" "db" "dw" "ds" "equ" "set" "bit" "data" "idata" "xdata" "code"
    "cseg" "dseg" "xseg" "bseg" "iseg" "using"))

(defconst merrow--registers
  '("a" "b" "c" "ab" "acc" "dptr" "pc" "r0" "r1" "r2" "r3" "r4" "r5" "r6" "r7"))

(defconst merrow--sfrs
  '("p0" "p1" "p2" "p3" "sp" "dpl" "dph" "psw" "pcon" "tcon" "tmod" "tl0"
    "tl1" "tl2" "th0" "th1" "th2" "scon" "sbuf" "ie" "ip" "t2con" "rcap2l"
    "rcap2h" "ti" "ri" "tr0" "tr1" "tr2" "tf0" "tf1" "tf2" "ie0" "ie1" "it0"
    "it1" "ea" "es" "et0" "et1" "et2" "ex0" "ex1" "ps" "pt0" "pt1" "pt2"
    "px0" "px1" "ren" "sm0" "sm1" "sm2" "tb8" "rb8" "cy" "ac" "f0" "rs0"
    "rs1" "ov"))

(defvar merrow-mode-syntax-table
  (let ((table (make-syntax-table)))
    ;; { } comments, and (* *) as the second style.
    (modify-syntax-entry ?{ "<" table)
    (modify-syntax-entry ?} ">" table)
    (modify-syntax-entry ?\( "()1b" table)
    (modify-syntax-entry ?* ". 23b" table)
    (modify-syntax-entry ?\) ")(4b" table)
    (modify-syntax-entry ?' "\"" table)
    (modify-syntax-entry ?\" "." table)
    (modify-syntax-entry ?_ "_" table)
    (dolist (c '(?+ ?- ?= ?< ?> ?/ ?: ?\; ?, ?. ?@ ?^ ?$ ?#))
      (modify-syntax-entry c "." table))
    table)
  "Syntax of Merrow's Pascal; assembler bodies get theirs from text properties.")

;;;; Where the assembler bodies and the string section are

(defun merrow--assembler-header-line-p ()
  "Whether the line at point opens an assembler body.
A header that also says {*EXTERNAL} is an external procedure."
  (let ((line (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
    (and (string-match-p merrow--assembler-header-regexp line)
         (not (string-match-p merrow--external-regexp line)))))

(defun merrow--body-end-line-p ()
  "Whether the line at point holds END; and so closes an assembler body."
  (let ((line (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
    (string-match-p merrow--body-end-regexp line)))

(defun merrow--in-body-after-line-p ()
  "Whether the line after the one at point is inside an assembler body.
Looks back from point to the nearest header or closing line."
  (save-excursion
    (let (answer)
      (while (and (null answer) (not (bobp)) (not (eq answer 'outside)))
        (cond ((merrow--assembler-header-line-p) (setq answer 'inside))
              ((merrow--body-end-line-p) (setq answer 'outside))
              (t (forward-line -1))))
      (when (and (null answer) (bobp) (merrow--assembler-header-line-p))
        (setq answer 'inside))
      (eq answer 'inside))))

(defun merrow--syntax-propertize (start end)
  "Give the body lines of assembler procedures between START and END their
own syntax: `;' starts a comment to the end of the line, and braces and
quotes are no Pascal comments or strings there. Each body line is marked
with the text property `merrow-assembler' for font-lock; a line that
begins with BEGIN is not a body line."
  (save-excursion
    (goto-char start)
    (beginning-of-line)
    (let ((inside (and (not (bobp))
                       (save-excursion (forward-line -1) (merrow--in-body-after-line-p)))))
      (while (< (point) end)
        (let ((bol (line-beginning-position))
              (eol (line-end-position)))
          (cond
           ((and inside (merrow--body-end-line-p))
            (setq inside nil)
            (remove-text-properties bol eol '(merrow-assembler nil)))
           ;; A line that begins with BEGIN stays Pascal, for the compiler.
           ((and inside (let ((case-fold-search t)) (looking-at "[ \t]*begin\\_>")))
            (remove-text-properties bol eol '(merrow-assembler nil)))
           (inside
            (put-text-property bol (min (1+ eol) (point-max)) 'merrow-assembler t)
            (let ((comment nil))
              (goto-char bol)
              (while (< (point) eol)
                (let ((c (char-after)))
                  (cond
                   ((and (eq c ?\;) (not comment))
                    (setq comment t)
                    (put-text-property (point) (1+ (point)) 'syntax-table (string-to-syntax "<")))
                   ((memq c '(?{ ?} ?\( ?\) ?* ?'))
                    (put-text-property (point) (1+ (point)) 'syntax-table (string-to-syntax ".")))))
                (forward-char 1))
              (when (< eol (point-max))
                (put-text-property eol (1+ eol) 'syntax-table (string-to-syntax ">")))))
           (t
            (remove-text-properties bol eol '(merrow-assembler nil))
            (when (merrow--assembler-header-line-p) (setq inside t)))))
        (forward-line 1)))))

(defun merrow--in-string-section-p (pos)
  "Whether POS is in a string section: after a START AT $ line, before the
blank line that closes it."
  (save-excursion
    (goto-char pos)
    (beginning-of-line)
    (let (answer)
      (while (null answer)
        (cond ((looking-at "^[ \t]*[Ss][Tt][Aa][Rr][Tt][ \t]+[Aa][Tt][ \t]+\\$") (setq answer 'inside))
              ((looking-at "^[ \t]*$") (setq answer 'outside))
              ((bobp) (setq answer 'outside))
              (t (forward-line -1))))
      (eq answer 'inside))))

(defun merrow--matcher (regexp predicate)
  "A font-lock matcher: the next match of REGEXP where PREDICATE holds at
its start."
  (lambda (limit)
    (let ((case-fold-search t) found)
      (while (and (not found) (re-search-forward regexp limit t))
        (when (save-match-data (save-excursion (funcall predicate (match-beginning 0))))
          (setq found t)))
      found)))

(defun merrow--in-assembler-p (pos)
  (get-text-property pos 'merrow-assembler))

(defun merrow--in-pascal-code-p (pos)
  "Pascal code outside comments, strings, the string section and bodies."
  (and (not (merrow--in-assembler-p pos))
       (not (nth 8 (syntax-ppss pos)))
       (not (merrow--in-string-section-p pos))))

(defun merrow--words (words)
  (concat "\\_<" (regexp-opt words t) "\\_>"))

(defconst merrow-font-lock-keywords
  `(;; The directives, which the syntax table takes for comments.
    (,(concat merrow--assembler-header-regexp "\\|" merrow--external-regexp)
     0 font-lock-preprocessor-face t)
    ;; The string section.
    ("^[ \t]*\\([Ss][Tt][Aa][Rr][Tt][ \t]+[Aa][Tt]\\)[ \t]+\\(\\$[0-9A-Fa-f]*\\)"
     (1 font-lock-preprocessor-face) (2 font-lock-constant-face))
    (,(merrow--matcher "^[ \t]*\\([A-Za-z_][A-Za-z0-9_]*\\)[ \t]*:="
                       (lambda (pos) (merrow--in-string-section-p pos)))
     1 font-lock-variable-name-face)
    ;; Assembler bodies.
    (,(merrow--matcher "^[ \t]*\\([A-Za-z_?][A-Za-z0-9_?]*\\)[ \t]*:" #'merrow--in-assembler-p)
     1 font-lock-function-name-face)
    (,(merrow--matcher (merrow--words merrow--mnemonics) #'merrow--in-assembler-p)
     1 font-lock-keyword-face)
    (,(merrow--matcher (merrow--words merrow--assembler-directives) #'merrow--in-assembler-p)
     1 font-lock-preprocessor-face)
    (,(merrow--matcher (merrow--words merrow--registers) #'merrow--in-assembler-p)
     1 font-lock-variable-name-face)
    (,(merrow--matcher (merrow--words merrow--sfrs) #'merrow--in-assembler-p)
     1 font-lock-builtin-face)
    (,(merrow--matcher "#?\\_<\\([0-9][0-9A-Fa-f]*[Hh]\\|[01]+[Bb]\\|[0-9]+\\)\\_>"
                       #'merrow--in-assembler-p)
     0 font-lock-constant-face)
    (,(merrow--matcher "'\\(?:[^']\\|''\\)*'" #'merrow--in-assembler-p)
     0 font-lock-string-face)
    ;; Pascal: character literals (strings to the syntax table), words, numbers.
    (,(merrow--matcher "\\(?:^\\|[^']\\)\\('[\x0e-\x26\x28-\x7f]'\\)\\(?:[^']\\|$\\)"
                       (lambda (pos) (and (not (merrow--in-assembler-p pos))
                                          (not (merrow--in-string-section-p pos))
                                          (not (nth 4 (syntax-ppss pos))))))
     1 font-lock-constant-face t)
    (,(merrow--matcher "\\_<\\(procedure\\|function\\)[ \t]+\\([A-Za-z_][A-Za-z0-9_]*\\)"
                       #'merrow--in-pascal-code-p)
     2 font-lock-function-name-face)
    (,(merrow--matcher (merrow--words merrow--keywords) #'merrow--in-pascal-code-p)
     1 font-lock-keyword-face)
    (,(merrow--matcher (merrow--words merrow--types) #'merrow--in-pascal-code-p)
     1 font-lock-type-face)
    (,(merrow--matcher "\\$[0-9A-Fa-f]+" #'merrow--in-pascal-code-p)
     0 font-lock-constant-face))
  "What `merrow-mode' colours.")

;;;; compile

(defconst merrow-compilation-error-regexp
  '(merrow "^\\(.+?\\.[pP]80\\):\\([0-9]+\\): \\(?:\\(warning:\\)\\|\\(info:\\)\\)?" 1 2 nil (3 . 4))
  "merrow-cli's FILE.p80:LINE: message lines, for `compilation-mode'.")

(add-to-list 'compilation-error-regexp-alist-alist merrow-compilation-error-regexp)
(add-to-list 'compilation-error-regexp-alist 'merrow)

;;;###autoload
(define-derived-mode merrow-mode prog-mode "Merrow"
  "Major mode for Merrow projects: Pascal for the 8051 with inline assembler.
\\[compile] runs merrow-cli build on the project."
  :syntax-table merrow-mode-syntax-table
  (setq-local comment-start "{ ")
  (setq-local comment-end " }")
  (setq-local comment-start-skip "\\(?:{\\|(\\*\\)[ \t]*")
  (setq-local font-lock-defaults '(merrow-font-lock-keywords nil t))
  (setq-local syntax-propertize-function #'merrow--syntax-propertize)
  (setq-local font-lock-multiline t)
  (when buffer-file-name
    (setq-local compile-command
                (concat merrow-cli-program " build "
                        (shell-quote-argument (file-name-nondirectory buffer-file-name))))))

;;;###autoload
(add-to-list 'auto-mode-alist '("\\.[pP]80\\'" . merrow-mode))

(provide 'merrow-mode)

;;; merrow-mode.el ends here
