#pragma once
// The run menu: first start, continue and stop of the layout's operation,
// and the marking of coupled contacts that both starts run.

namespace kvl {

// Item 0 "Erst-Start", 1 "Fortsetzung", 2 "Stop"; any other index does only
// the common entry and exit.
void frmKVL_AblMen_Click(int Index);

// Marks every contact that another contact names as its coupled contact.
void Checkvirt();

} // namespace kvl
