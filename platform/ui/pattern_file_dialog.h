#pragma once
// Qt's file dialog as on the system the programs come from: a name with a
// wildcard in the name field ("*.kvl", the name the programs preset, or one
// the user types) confirmed by Return or the dialog's button filters the
// list by it and keeps the dialog open, instead of choosing a file of that
// name (a save wrote a file named "*.kvl"; an open reported "*.sgb" as not
// found). A folder before the pattern is opened.

#include <QFileDialog>

namespace vb {

class PatternFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override;
};

} // namespace vb
