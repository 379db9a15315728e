// The look of the axes' own marks (frame, panes, ticks, labels, title), shared by 2-D and 3-D axes.
#pragma once

namespace fw::plot {

inline constexpr double kTickWidthPt = 0.8;
inline constexpr double kTickLengthPt = 3.5;     // 2-D tick marks
inline constexpr double kTickLength3dPx = 4.0;   // 3-D tick marks, in pixels
inline constexpr double kFrameWidthPt = 0.8;     // the 2-D data box
inline constexpr double kPaneEdgeWidthPt = 0.8;  // the 3-D panes
inline constexpr double kLabelSizePt = 10.0;     // axis labels
inline constexpr double kTitleSizePt = 12.0;
inline constexpr double kTitlePadPt = 6.0;  // between the title and the axes box

}  // namespace fw::plot
