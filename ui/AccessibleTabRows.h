#pragma once

namespace zibbo {

// Makes the tabs of every TabRows readable by assistive technology: the rows are a page tab
// list and each tab a page tab named by its caption, selected while it is current. Qt's own
// interface only knows its own tab bar. Call once before the first TabRows is shown.
void installAccessibleTabRows();

}  // namespace zibbo
