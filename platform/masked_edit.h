#pragma once
// The state of a masked input field (the Masked Edit control of the
// original): a text with an input mask, a prompt character shown in the
// empty positions, a maximum length and a selection. The text holds only the
// characters typed, so a field with nothing typed reads as "".
//
// Mask characters: "#" a digit; "9" a digit or nothing; "?" a letter; "A" a
// letter or digit; "a" a letter or digit, or nothing; "&" any printable
// character; "C" any printable character or a blank, or nothing. An empty
// mask leaves the field free up to its maximum length. Typing is checked
// against the mask; a text set by the program is taken as it is.

#include "platform/control_state.h"

namespace vb {

class MaskedEdit : public Control {
public:
    explicit MaskedEdit(QString name = {}) : Control(std::move(name)) {}

    const QString& mask() const { return mask_; }
    void setMask(const QString& mask);
    QChar promptChar() const { return prompt_; }
    void setPromptChar(QChar c);
    int maxLength() const { return maxLength_; } // 0 = no limit of its own
    void setMaxLength(int n);
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int n);
    void setSelLength(int n);

    // How many characters can be typed: the mask's length and the maximum
    // length, whichever is shorter (an empty mask or a 0 length is no limit).
    int capacity() const;
    // Whether the user may type text (the whole field's text after a key).
    bool accepts(const QString& text) const;
    // What the empty positions show: the prompt character for each position
    // not yet typed.
    QString promptText() const;

    static bool maskCharAccepts(QChar maskChar, QChar c);

    void keepDesign() override;
    void restoreDesign() override;

private:
    QString mask_;
    QChar prompt_ = u'_';
    int maxLength_ = 64;
    int selStart_ = 0;
    int selLength_ = 0;
    struct Maske {
        QString mask;
        QChar prompt;
        int maxLength, selStart, selLength;
    };
    std::shared_ptr<const Maske> maske_;
};

} // namespace vb
