#pragma once
// The slim vertical scroll bar of the pages' lists: a faint rounded thumb on no track, with no
// arrow buttons, as desktop utilities draw their scroll bars over dark content.
class QAbstractScrollArea;
class QScrollBar;

namespace SlimScrollBar {
inline constexpr const char* floatingName = "floatingScrollBar";

// The slim look for the area's own scroll bar, which narrows the content while it shows.
void apply(QAbstractScrollArea* area);
// A slim bar floating over the area's right edge instead: the content keeps its width, so rows
// keep their right edge whether a bar shows or not. For content whose side margin leaves the
// bar room. Returns the floating bar, shown only while there is something to scroll.
QScrollBar* overlay(QAbstractScrollArea* area);
}
