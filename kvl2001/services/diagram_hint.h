#pragma once
// The hint label of the diagram window, shown beside the symbol last clicked.

#include <QString>

namespace kvl {

// Shows Text in frmAbl.lblHinweis near (Sym_X, Sym_Y) and hides the hover tip.
void Hinweis_Abl(const QString& Text);

} // namespace kvl
