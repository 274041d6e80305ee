;;; emacs-test.el --- merrow-mode in emacs --batch  -*- lexical-binding: t -*-

;; Run by emacs-test: the mode fontifies the example's constructs, and
;; compile reads real merrow-cli build output (in MERROW_TEST_DIR, with
;; errors traced to lines 30 and 44 of demo.p80) as errors at those lines.

(require 'ert)
(require 'merrow-mode)

(defvar merrow-test-dir (file-name-as-directory (getenv "MERROW_TEST_DIR")))

(defun merrow-test-face-at (text offset)
  "The face at OFFSET into the first occurrence of TEXT in the buffer."
  (goto-char (point-min))
  (let ((case-fold-search nil))
    (unless (search-forward text nil t)
      (error "Not in the fixture: %s" text)))
  (get-text-property (+ (match-beginning 0) offset) 'face))

(ert-deftest merrow-mode-fontifies-the-dialect ()
  (with-current-buffer (find-file-noselect (concat merrow-test-dir "demo.p80"))
    (should (eq major-mode 'merrow-mode))
    (should (equal compile-command "merrow-cli build demo.p80"))
    (font-lock-ensure)
    (dolist (case '(("START AT" 0 font-lock-preprocessor-face)
                    ("Greeting :=" 0 font-lock-variable-name-face)
                    ("'That''s all'" 5 font-lock-string-face)
                    ("{*EXTERNAL}" 0 font-lock-preprocessor-face)
                    ("{*ASSEMBLER}" 0 font-lock-preprocessor-face)
                    ("MOV     R7" 0 font-lock-keyword-face)
                    ("R7,#200" 0 font-lock-variable-name-face)
                    ("#200" 1 font-lock-constant-face)
                    ("DLOOP:" 0 font-lock-function-name-face)
                    ("'x'" 1 font-lock-comment-face)
                    ("Letter := 'A'" 11 font-lock-constant-face)
                    ("procedure SendChar" 0 font-lock-keyword-face)
                    ("procedure SendChar" 10 font-lock-function-name-face)
                    ;; the body's BEGIN line and its closing line are Pascal
                    ("{*ASSEMBLER}\nbegin" 13 font-lock-keyword-face)
                    ("RET\nend;" 4 font-lock-keyword-face)))
      (let ((face (merrow-test-face-at (nth 0 case) (nth 1 case))))
        (should (equal (list (nth 0 case) (nth 1 case) face)
                       (list (nth 0 case) (nth 1 case) (nth 2 case))))))
    ;; The assembler body's text is no Pascal comment or string.
    (goto-char (point-min))
    (search-forward "DJNZ")
    (should-not (nth 8 (syntax-ppss)))))

(ert-deftest merrow-mode-compile-finds-the-build-error ()
  (with-current-buffer (find-file-noselect (concat merrow-test-dir "build.log"))
    (setq default-directory merrow-test-dir)
    (let ((compilation-error-regexp-alist '(merrow)))
      (compilation-mode)
      (goto-char (point-min))
      (compilation-next-error 1)
      (let* ((message (get-text-property (point) 'compilation-message))
             (loc (compilation--message->loc message)))
        (should (equal (caar (compilation--loc->file-struct loc)) "demo.p80"))
        (should (equal (compilation--loc->line loc) 30))
        (should (equal (compilation--message->type message) 2)))
      (compilation-next-error 1)
      (let ((loc (compilation--message->loc (get-text-property (point) 'compilation-message))))
        (should (equal (compilation--loc->line loc) 44)))
      ;; no more: the tools' own lines name the generated files
      (should-error (compilation-next-error 1)))))

;;; emacs-test.el ends here
