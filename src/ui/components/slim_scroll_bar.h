#pragma once
// The slim vertical scroll bar of the pages' lists: a faint rounded thumb on no track, with no
// arrow buttons, as desktop utilities draw their scroll bars over dark content.
class QAbstractScrollArea;

namespace SlimScrollBar {
void apply(QAbstractScrollArea* area);
}
