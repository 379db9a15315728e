// The ttk style names the themes define and the widgets take, and the style options the theme
// writes most often. A misspelt literal gives a silently unstyled widget (ttk accepts any name
// and any option), so both sides use these names.
#pragma once

#include <string_view>

namespace fw::gui::styles {

// Named styles, defined in theme_styles.cpp.
constexpr std::string_view kPanelFrame = "Panel.TFrame";
constexpr std::string_view kPanelLabel = "Panel.TLabel";
constexpr std::string_view kMutedLabel = "Muted.TLabel";
constexpr std::string_view kSummaryLabel = "SummaryLabel.TLabel";
constexpr std::string_view kSummaryValue = "SummaryValue.TLabel";
constexpr std::string_view kHeroFrame = "Hero.TFrame";
constexpr std::string_view kHeroTitle = "HeroTitle.TLabel";
constexpr std::string_view kHeroBody = "HeroBody.TLabel";
constexpr std::string_view kHeroMeta = "HeroMeta.TLabel";
constexpr std::string_view kHeroValue = "HeroValue.TLabel";
constexpr std::string_view kHeroSignature = "HeroSignature.TLabel";
constexpr std::string_view kKpiValue = "KPIValue.TLabel";
constexpr std::string_view kKpiValueAlt = "KPIValueAlt.TLabel";
constexpr std::string_view kAeroSourceLabel = "AeroSourceLabel.TLabel";
constexpr std::string_view kAeroSourceDb = "AeroSourceDb.TLabel";
constexpr std::string_view kAeroSourceLive = "AeroSourceLive.TLabel";
constexpr std::string_view kAeroSourceFallback = "AeroSourceFallback.TLabel";
constexpr std::string_view kXfoilStatusInfo = "XfoilStatusInfo.TLabel";
constexpr std::string_view kXfoilStatusOk = "XfoilStatusOk.TLabel";
constexpr std::string_view kXfoilStatusError = "XfoilStatusError.TLabel";
constexpr std::string_view kFooter = "Footer.TLabel";
constexpr std::string_view kFooterLink = "FooterLink.TLabel";
constexpr std::string_view kAccentButton = "Accent.TButton";

// Base widget styles the theme restyles, and the element styles within them.
constexpr std::string_view kRoot = ".";
constexpr std::string_view kFrame = "TFrame";
constexpr std::string_view kLabel = "TLabel";
constexpr std::string_view kSeparator = "TSeparator";
constexpr std::string_view kPanedwindow = "TPanedwindow";
constexpr std::string_view kNotebook = "TNotebook";
constexpr std::string_view kNotebookTab = "TNotebook.Tab";
constexpr std::string_view kLabelframe = "TLabelframe";
constexpr std::string_view kLabelframeLabel = "TLabelframe.Label";
constexpr std::string_view kEntry = "TEntry";
constexpr std::string_view kCombobox = "TCombobox";
constexpr std::string_view kSpinbox = "TSpinbox";
constexpr std::string_view kCheckbutton = "TCheckbutton";
constexpr std::string_view kButton = "TButton";
constexpr std::string_view kVerticalScrollbar = "Vertical.TScrollbar";
constexpr std::string_view kHorizontalScrollbar = "Horizontal.TScrollbar";
constexpr std::string_view kHorizontalProgressbar = "Horizontal.TProgressbar";
constexpr std::string_view kVerticalProgressbar = "Vertical.TProgressbar";
constexpr std::string_view kTreeview = "Treeview";
constexpr std::string_view kTreeviewHeading = "Treeview.Heading";

// The style options the theme writes again and again.
constexpr std::string_view kBackground = "-background";
constexpr std::string_view kForeground = "-foreground";
constexpr std::string_view kFieldBackground = "-fieldbackground";
constexpr std::string_view kFont = "-font";
constexpr std::string_view kPadding = "-padding";
constexpr std::string_view kBorderColor = "-bordercolor";
constexpr std::string_view kLightColor = "-lightcolor";
constexpr std::string_view kDarkColor = "-darkcolor";
constexpr std::string_view kArrowColor = "-arrowcolor";
constexpr std::string_view kTroughColor = "-troughcolor";

}  // namespace fw::gui::styles
