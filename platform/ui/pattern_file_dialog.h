#pragma once
// Qt's file dialog as on the system the programs come from: a name with a
// wildcard in the name field ("*.kvl", the name the programs preset, or one
// the user types) confirmed by Return or the dialog's button filters the
// list by it and keeps the dialog open, instead of choosing a file of that
// name (a save wrote a file named "*.kvl"; an open reported "*.sgb" as not
// found). A folder before the pattern is opened.
// The name in the field (the preset, or the pattern just confirmed) stands
// selected until the user acts in the field: the first key typed replaces
// it, however the field came by its focus before (Qt selects it only at a
// focus by Tab, and a focus moved meanwhile by the program or the window
// system leaves the cursor behind the name: a name typed at once was
// appended to "*.sfp").

#include <QFileDialog>

class QLineEdit;

namespace vb {

class PatternFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* nameField() const;
    // The field holds the name the dialog gave it, selected, untouched by
    // the user.
    void offerTheName();

    bool offered_ = false;
};

} // namespace vb
