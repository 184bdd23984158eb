#pragma once
// The slim vertical scroll bar of the page's lists: a faint rounded thumb on no track, with no
// arrow buttons, as desktop utilities draw their scroll bars over dark content.
class QAbstractScrollArea;

namespace UninstallerPage::SlimScrollBar {
void apply(QAbstractScrollArea* area);
}
