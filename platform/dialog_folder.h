#pragma once
// Where a file dialog opens, and where a name typed into it stands. The
// programs keep their dialogs' folders as the user's system wrote them
// ("C:\Programme\KVL2001", "D:\Anlagen\"), so the folder is looked up here
// the way a file name is.

#include <QString>

namespace vb {

// The folder a file dialog opens in for the folder its request names: that
// folder on this system ("\" as "/", found in any case), or the working
// folder where it names none here (a folder of the machine the names come
// from); a dialog never opens at the root for want of a folder.
QString dialogFolder(const QString& initDir);

// The name a dialog's answer stands for: a bare name, without any folder,
// is a file in the folder the dialog showed (dialogFolder(initDir)), not in
// the working folder; a name with a folder stays as it is.
QString inDialogFolder(const QString& chosen, const QString& initDir);

} // namespace vb
