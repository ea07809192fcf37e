/*
 * Holds a field's mask, limits and selection and checks typed text against them. The setters
 * announce the one property Prop::Mask, and only when the stored value changes. capacity() gives
 * the length limit that accepts() and promptText() build on.
 */
#include "platform/masked_edit.h"

#include <algorithm>
#include <limits>

namespace vb {

void MaskedEdit::setMask(const QString& mask)
{
    if (mask_ == mask)
        return;
    mask_ = mask;
    announce(Prop::Mask);
}

void MaskedEdit::setPromptChar(QChar c)
{
    if (prompt_ == c)
        return;
    prompt_ = c;
    announce(Prop::Mask);
}

void MaskedEdit::setMaxLength(int n)
{
    if (maxLength_ == n)
        return;
    maxLength_ = n;
    announce(Prop::Mask);
}

void MaskedEdit::setSelStart(int n)
{
    n = std::clamp(n, 0, static_cast<int>(text().size()));
    if (selStart_ == n)
        return;
    selStart_ = n;
    announce(Prop::Mask);
}

void MaskedEdit::setSelLength(int n)
{
    // The selection may reach only to the end of the text: with 10 characters and a start of 7, a
    // length of 5 becomes 3.
    n = std::clamp(n, 0, static_cast<int>(text().size()) - selStart_);
    if (selLength_ == n)
        return;
    selLength_ = n;
    announce(Prop::Mask);
}

int MaskedEdit::capacity() const
{
    int cap = std::numeric_limits<int>::max();
    if (!mask_.isEmpty())
        cap = static_cast<int>(mask_.size());
    if (maxLength_ > 0)
        cap = std::min(cap, maxLength_);
    return cap;
}

bool MaskedEdit::maskCharAccepts(QChar maskChar, QChar c)
{
    // Only the ASCII digits count as digits, while isLetter() takes letters of any script.
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = c.isLetter();
    const bool printable = c.isPrint() || c == u' ';
    switch (maskChar.unicode()) {
    case '#':
    case '9':
        return digit;
    case '?':
        return letter;
    case 'A':
    case 'a':
        return letter || digit;
    case '&':
    case 'C':
        return printable;
    default:
        // A literal of the mask stands for itself.
        return c == maskChar;
    }
}

bool MaskedEdit::accepts(const QString& text) const
{
    if (text.size() > capacity())
        return false;
    if (mask_.isEmpty())
        return true;
    // Text shorter than the mask passes as far as it goes: under "##.##" the text "12" is
    // accepted, but "12a" fails at the literal point.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!maskCharAccepts(mask_[i], text[i]))
            return false;
    return true;
}

QString MaskedEdit::promptText() const
{
    // Without a mask there are no positions to show, even though capacity() may still give a
    // limit.
    const int cap = mask_.isEmpty() ? 0 : capacity();
    return QString(cap, prompt_);
}

void MaskedEdit::keepDesign()
{
    Control::keepDesign();
    maske_ = std::make_shared<const Maske>(Maske{mask_, prompt_, maxLength_, selStart_, selLength_});
}

void MaskedEdit::restoreDesign()
{
    if (!maske_ || !design())
        return;
    // Direct assignment avoids the setters' clamping to the current text and their separate
    // announcements.
    mask_ = maske_->mask;
    prompt_ = maske_->prompt;
    maxLength_ = maske_->maxLength;
    selStart_ = maske_->selStart;
    selLength_ = maske_->selLength;
    giveBack(*design(), true);
}

} // namespace vb
