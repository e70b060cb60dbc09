#pragma once
// The visual-styles API: themed drawing of the standard controls' parts. Each theme class
// ("BUTTON", "EDIT", "COMBOBOX", "SCROLLBAR", "SPIN", "HEADER", "TAB", "PROGRESS", "TOOLTIP",
// "TREEVIEW", "WINDOW", "TRACKBAR", "DATEPICKER", "TOOLBAR", "STATUS", "LISTVIEW") is drawn by the
// desktop's current widget style, part by part and state by state, with the part and state
// numbers of the Windows visual-styles headers.
//
// Themes are on by default. They are off (IsThemeActive false, OpenThemeData null, so callers take
// their classic look) when the environment variable HOST_VISUAL_STYLES is "0", "off", "no",
// "false" or "classic", after EnableTheming(FALSE), or for the controls of this program after
// SetThemeAppProperties without STAP_ALLOW_CONTROLS.
#include "host/win/WinDef.h"
#include "host/win/WinGdi.h"

// Results are COM-style: 0 (S_OK) for success, negative codes for failures.
using HRESULT = int32_t;
// Failure of a property query for a property the part does not have.
constexpr HRESULT E_PROP_ID_UNSUPPORTED = HRESULT(0x80070490u);

struct HTHEME__ { int unused; };
using HTHEME = HTHEME__*;
struct HPAINTBUFFER__ { int unused; };
using HPAINTBUFFER = HPAINTBUFFER__*;
struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// ---- theme data
// Pszclasslist: one class name or several separated by ";" (the first known one is used; names
// are matched without regard to case). Null when themes are off or no class is known.
HTHEME OpenThemeData(HWND Window, LPCWSTR ClassList);
HRESULT CloseThemeData(HTHEME Theme);
// The theme last opened for the window and not yet closed; null when none.
HTHEME GetWindowTheme(HWND Window);
// Empty strings for both names turn theming off for that window (OpenThemeData then gives null).
HRESULT SetWindowTheme(HWND Window, LPCWSTR SubAppName, LPCWSTR SubIdList);

// ---- state of the theme service
BOOL IsThemeActive();
BOOL IsAppThemed();
HRESULT EnableTheming(BOOL Enable);
constexpr DWORD STAP_ALLOW_NONCLIENT = 0x1;
constexpr DWORD STAP_ALLOW_CONTROLS = 0x2;
constexpr DWORD STAP_ALLOW_WEBCONTENT = 0x4;
DWORD GetThemeAppProperties();
void SetThemeAppProperties(DWORD Flags);
constexpr DWORD ETDT_DISABLE = 0x1;
constexpr DWORD ETDT_ENABLE = 0x2;
constexpr DWORD ETDT_USETABTEXTURE = 0x4;
constexpr DWORD ETDT_ENABLETAB = ETDT_ENABLE | ETDT_USETABTEXTURE;
HRESULT EnableThemeDialogTexture(HWND Window, DWORD Flags);
BOOL IsThemeDialogTextureEnabled(HWND Window);
// The theme file name, colour scheme and size names ("HostStyle.msstyles", the desktop style's
// name, "NormalSize"); each buffer may be null. E_FAIL when themes are off.
HRESULT GetCurrentThemeName(LPWSTR ThemeFileName, int MaxNameChars, LPWSTR ColorBuff, int MaxColorChars,
                            LPWSTR SizeBuff, int MaxSizeChars);
HRESULT GetThemeDocumentationProperty(LPCWSTR ThemeName, LPCWSTR PropertyName, LPWSTR ValueBuff, int MaxValChars);

// ---- drawing
// Clip (may be null) limits the drawing besides the DC's own clipping.
HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, const RECT* Clip);
constexpr DWORD DTBG_CLIPRECT = 0x1;
constexpr DWORD DTBG_DRAWSOLID = 0x2;
constexpr DWORD DTBG_OMITBORDER = 0x4;
constexpr DWORD DTBG_OMITCONTENT = 0x8;
constexpr DWORD DTBG_COMPUTINGREGION = 0x10;
constexpr DWORD DTBG_MIRRORDC = 0x20;
constexpr DWORD DTBG_NOMIRROR = 0x40;
struct DTBGOPTS {
    DWORD dwSize = sizeof(DTBGOPTS);
    DWORD dwFlags = 0;
    RECT rcClip;
};
HRESULT DrawThemeBackgroundEx(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, const DTBGOPTS* Options);
// Text in the part's text colour (grey for disabled states, or with DTT_GRAYED in TextFlags2),
// with the DT_ flags of DrawText; the DC's font, background mode and text colour are left as they were.
constexpr DWORD DTT_GRAYED = 0x1;
constexpr DWORD DTT_FLAGS2VALIDBITS = DTT_GRAYED;
HRESULT DrawThemeText(HTHEME Theme, HDC DC, int PartId, int StateId, LPCWSTR Text, int CharCount, DWORD TextFlags,
                      DWORD TextFlags2, const RECT* Rect);
// The themed edge of the part (BDR_ and BF_ flags as DrawEdge); ContentRect (may be null)
// receives the inside with BF_ADJUST.
HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* DestRect, UINT Edge, UINT Flags,
                      RECT* ContentRect);
HRESULT DrawThemeIcon(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, HIMAGELIST ImageList,
                      int ImageIndex);
// Asks the parent of Window to paint its background (WM_ERASEBKGND, then WM_PRINTCLIENT when the
// parent leaves it) into DC over Rect (Window's client coordinates; null: the whole client area).
HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect);
constexpr DWORD DTPB_WINDOWDC = 0x1;
constexpr DWORD DTPB_USECTLCOLORSTATIC = 0x2;
constexpr DWORD DTPB_USEERASEBKGND = 0x4;
HRESULT DrawThemeParentBackgroundEx(HWND Window, HDC DC, DWORD Flags, const RECT* Rect);

// ---- sizes, rectangles and regions
enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };
HRESULT GetThemePartSize(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, THEMESIZE Size, SIZE* Result);
HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* BoundingRect,
                                      RECT* ContentRect);
HRESULT GetThemeBackgroundExtent(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* ContentRect,
                                 RECT* ExtentRect);
HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, HRGN* Region);
HRESULT GetThemeTextExtent(HTHEME Theme, HDC DC, int PartId, int StateId, LPCWSTR Text, int CharCount,
                           DWORD TextFlags, const RECT* BoundingRect, RECT* ExtentRect);
HRESULT GetThemeTextMetrics(HTHEME Theme, HDC DC, int PartId, int StateId, TEXTMETRICW* Metrics);
constexpr DWORD HTTB_BACKGROUNDSEG = 0x0;
constexpr DWORD HTTB_FIXEDBORDER = 0x2;
constexpr DWORD HTTB_CAPTION = 0x4;
constexpr DWORD HTTB_RESIZINGBORDER_LEFT = 0x10;
constexpr DWORD HTTB_RESIZINGBORDER_TOP = 0x20;
constexpr DWORD HTTB_RESIZINGBORDER_RIGHT = 0x40;
constexpr DWORD HTTB_RESIZINGBORDER_BOTTOM = 0x80;
constexpr DWORD HTTB_RESIZINGBORDER = 0xF0;
constexpr DWORD HTTB_SIZINGTEMPLATE = 0x100;
constexpr DWORD HTTB_SYSTEMSIZINGMARGINS = 0x200;
// HTCLIENT inside the part, HTNOWHERE outside it (the border codes with the HTTB_ border options).
HRESULT HitTestThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, DWORD Options, const RECT* Rect,
                               HRGN Region, POINT Test, WORD* HitTestCode);
BOOL IsThemePartDefined(HTHEME Theme, int PartId, int StateId);
// True where the part leaves pixels of its rectangle unpainted (round check boxes and radio
// buttons, tool-tip balloons, rounded tabs): the caller paints the parent's background first.
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, int PartId, int StateId);

// ---- properties
struct MARGINS {
    int cxLeftWidth = 0;
    int cxRightWidth = 0;
    int cyTopHeight = 0;
    int cyBottomHeight = 0;
};
constexpr int MAX_INTLIST_COUNT = 402;
struct INTLIST {
    int iValueCount = 0;
    int iValues[MAX_INTLIST_COUNT] = {0};
};
HRESULT GetThemeColor(HTHEME Theme, int PartId, int StateId, int PropId, COLORREF* Color);
HRESULT GetThemeMetric(HTHEME Theme, HDC DC, int PartId, int StateId, int PropId, int* Value);
HRESULT GetThemeString(HTHEME Theme, int PartId, int StateId, int PropId, LPWSTR Buffer, int MaxChars);
HRESULT GetThemeBool(HTHEME Theme, int PartId, int StateId, int PropId, BOOL* Value);
HRESULT GetThemeInt(HTHEME Theme, int PartId, int StateId, int PropId, int* Value);
HRESULT GetThemeEnumValue(HTHEME Theme, int PartId, int StateId, int PropId, int* Value);
HRESULT GetThemePosition(HTHEME Theme, int PartId, int StateId, int PropId, POINT* Point);
HRESULT GetThemeFont(HTHEME Theme, HDC DC, int PartId, int StateId, int PropId, LOGFONTW* Font);
HRESULT GetThemeRect(HTHEME Theme, int PartId, int StateId, int PropId, RECT* Rect);
HRESULT GetThemeMargins(HTHEME Theme, HDC DC, int PartId, int StateId, int PropId, const RECT* Rect, MARGINS* Margins);
HRESULT GetThemeIntList(HTHEME Theme, int PartId, int StateId, int PropId, INTLIST* List);
HRESULT GetThemeFilename(HTHEME Theme, int PartId, int StateId, int PropId, LPWSTR Buffer, int MaxChars);
// System values under the theme: ColorId is a COLOR_ index, SizeId an SM_ index.
COLORREF GetThemeSysColor(HTHEME Theme, int ColorId);
HBRUSH GetThemeSysColorBrush(HTHEME Theme, int ColorId);
BOOL GetThemeSysBool(HTHEME Theme, int BoolId);
int GetThemeSysSize(HTHEME Theme, int SizeId);
HRESULT GetThemeSysFont(HTHEME Theme, int FontId, LOGFONTW* Font);
HRESULT GetThemeSysString(HTHEME Theme, int StringId, LPWSTR Buffer, int MaxChars);
HRESULT GetThemeSysInt(HTHEME Theme, int IntId, int* Value);

// ---- buffered painting
enum BP_BUFFERFORMAT { BPBF_COMPATIBLEBITMAP = 0, BPBF_DIB = 1, BPBF_TOPDOWNDIB = 2, BPBF_TOPDOWNMONODIB = 3 };
constexpr DWORD BPPF_ERASE = 0x1;
constexpr DWORD BPPF_NOCLIP = 0x2;
constexpr DWORD BPPF_NONCLIENT = 0x4;
struct BP_PAINTPARAMS {
    DWORD cbSize = sizeof(BP_PAINTPARAMS);
    DWORD dwFlags = 0;
    const RECT* prcExclude = nullptr;
    const BLENDFUNCTION* pBlendFunction = nullptr;
};
HRESULT BufferedPaintInit();
HRESULT BufferedPaintUnInit();
// A memory DC over a 32-bit buffer covering Target (logical coordinates of TargetDC, which the
// buffer DC keeps); EndBufferedPaint copies it to TargetDC (blended with the paint parameters'
// blend function, when given) and frees it. Null when Target is empty.
HPAINTBUFFER BeginBufferedPaint(HDC TargetDC, const RECT* Target, BP_BUFFERFORMAT Format, BP_PAINTPARAMS* Params,
                                HDC* BufferDC);
HRESULT EndBufferedPaint(HPAINTBUFFER Buffer, BOOL UpdateTarget);
HDC GetBufferedPaintDC(HPAINTBUFFER Buffer);
HDC GetBufferedPaintTargetDC(HPAINTBUFFER Buffer);
HRESULT GetBufferedPaintTargetRect(HPAINTBUFFER Buffer, RECT* Rect);
// The buffer's pixels (top-down, RowPixels pixels a row); premultiplied BGRA.
HRESULT GetBufferedPaintBits(HPAINTBUFFER Buffer, RGBQUAD** Bits, int* RowPixels);
// Rect null: the whole buffer. Clear makes the pixels transparent black; SetAlpha sets their alpha.
HRESULT BufferedPaintClear(HPAINTBUFFER Buffer, const RECT* Rect);
HRESULT BufferedPaintSetAlpha(HPAINTBUFFER Buffer, const RECT* Rect, BYTE Alpha);

// ---- property ids
enum : int {
    TMT_FONT = 210,
    TMT_COLORSCHEMES = 401, TMT_SIZES = 402, TMT_CHARSET = 403,
    TMT_DISPLAYNAME = 601, TMT_TOOLTIP = 602, TMT_COMPANY = 603, TMT_AUTHOR = 604,
    TMT_FLATMENUS = 1001,
    TMT_SIZINGBORDERWIDTH = 1201, TMT_SCROLLBARWIDTH = 1202, TMT_SCROLLBARHEIGHT = 1203,
    TMT_CAPTIONBARWIDTH = 1204, TMT_CAPTIONBARHEIGHT = 1205, TMT_SMCAPTIONBARWIDTH = 1206,
    TMT_SMCAPTIONBARHEIGHT = 1207, TMT_MENUBARWIDTH = 1208, TMT_MENUBARHEIGHT = 1209,
    TMT_MINCOLORDEPTH = 1301,
    TMT_IMAGECOUNT = 2401, TMT_ALPHALEVEL = 2402, TMT_BORDERSIZE = 2403, TMT_ROUNDCORNERWIDTH = 2404,
    TMT_ROUNDCORNERHEIGHT = 2405, TMT_PROGRESSCHUNKSIZE = 2411, TMT_PROGRESSSPACESIZE = 2412,
    TMT_TEXTBORDERSIZE = 2414, TMT_WIDTH = 2416, TMT_HEIGHT = 2417,
    TMT_SIZINGMARGINS = 3601, TMT_CONTENTMARGINS = 3602, TMT_CAPTIONMARGINS = 3603,
    TMT_BORDERCOLOR = 3801, TMT_FILLCOLOR = 3802, TMT_TEXTCOLOR = 3803, TMT_EDGELIGHTCOLOR = 3804,
    TMT_EDGEHIGHLIGHTCOLOR = 3805, TMT_EDGESHADOWCOLOR = 3806, TMT_EDGEDKSHADOWCOLOR = 3807,
    TMT_EDGEFILLCOLOR = 3808, TMT_TRANSPARENTCOLOR = 3809, TMT_GRADIENTCOLOR1 = 3810,
    TMT_GRADIENTCOLOR2 = 3811, TMT_GRADIENTCOLOR3 = 3812, TMT_GRADIENTCOLOR4 = 3813,
    TMT_GRADIENTCOLOR5 = 3814, TMT_SHADOWCOLOR = 3815, TMT_GLOWCOLOR = 3816,
    TMT_TEXTBORDERCOLOR = 3817, TMT_TEXTSHADOWCOLOR = 3818, TMT_GLYPHTEXTCOLOR = 3819,
    TMT_GLYPHTRANSPARENTCOLOR = 3820, TMT_FILLCOLORHINT = 3821, TMT_BORDERCOLORHINT = 3822,
    TMT_ACCENTCOLORHINT = 3823, TMT_TEXTCOLORHINT = 3824,
    TMT_CAPTIONFONT = 801, TMT_SMALLCAPTIONFONT = 802, TMT_MENUFONT = 803, TMT_STATUSFONT = 804,
    TMT_MSGBOXFONT = 805, TMT_ICONTITLEFONT = 806
};

// ---- classes, parts and states
// BUTTON
enum BUTTONPARTS { BP_PUSHBUTTON = 1, BP_RADIOBUTTON = 2, BP_CHECKBOX = 3, BP_GROUPBOX = 4, BP_USERBUTTON = 5,
                   BP_COMMANDLINK = 6, BP_COMMANDLINKGLYPH = 7 };
enum PUSHBUTTONSTATES { PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5,
                        PBS_DEFAULTED_ANIMATING = 6 };
enum RADIOBUTTONSTATES { RBS_UNCHECKEDNORMAL = 1, RBS_UNCHECKEDHOT = 2, RBS_UNCHECKEDPRESSED = 3,
                         RBS_UNCHECKEDDISABLED = 4, RBS_CHECKEDNORMAL = 5, RBS_CHECKEDHOT = 6,
                         RBS_CHECKEDPRESSED = 7, RBS_CHECKEDDISABLED = 8 };
enum CHECKBOXSTATES { CBS_UNCHECKEDNORMAL = 1, CBS_UNCHECKEDHOT = 2, CBS_UNCHECKEDPRESSED = 3,
                      CBS_UNCHECKEDDISABLED = 4, CBS_CHECKEDNORMAL = 5, CBS_CHECKEDHOT = 6, CBS_CHECKEDPRESSED = 7,
                      CBS_CHECKEDDISABLED = 8, CBS_MIXEDNORMAL = 9, CBS_MIXEDHOT = 10, CBS_MIXEDPRESSED = 11,
                      CBS_MIXEDDISABLED = 12, CBS_IMPLICITNORMAL = 13, CBS_IMPLICITHOT = 14,
                      CBS_IMPLICITPRESSED = 15, CBS_IMPLICITDISABLED = 16, CBS_EXCLUDEDNORMAL = 17,
                      CBS_EXCLUDEDHOT = 18, CBS_EXCLUDEDPRESSED = 19, CBS_EXCLUDEDDISABLED = 20 };
enum GROUPBOXSTATES { GBS_NORMAL = 1, GBS_DISABLED = 2 };
// EDIT
enum EDITPARTS { EP_EDITTEXT = 1, EP_CARET = 2, EP_BACKGROUND = 3, EP_PASSWORD = 4, EP_BACKGROUNDWITHBORDER = 5,
                 EP_EDITBORDER_NOSCROLL = 6, EP_EDITBORDER_HSCROLL = 7, EP_EDITBORDER_VSCROLL = 8,
                 EP_EDITBORDER_HVSCROLL = 9 };
enum EDITTEXTSTATES { ETS_NORMAL = 1, ETS_HOT = 2, ETS_SELECTED = 3, ETS_DISABLED = 4, ETS_FOCUSED = 5,
                      ETS_READONLY = 6, ETS_ASSIST = 7, ETS_CUEBANNER = 8 };
enum BACKGROUNDSTATES { EBS_NORMAL = 1, EBS_HOT = 2, EBS_DISABLED = 3, EBS_FOCUSED = 4, EBS_READONLY = 5,
                        EBS_ASSIST = 6 };
enum BACKGROUNDWITHBORDERSTATES { EBWBS_NORMAL = 1, EBWBS_HOT = 2, EBWBS_DISABLED = 3, EBWBS_FOCUSED = 4 };
enum EDITBORDER_NOSCROLLSTATES { EPSN_NORMAL = 1, EPSN_HOT = 2, EPSN_FOCUSED = 3, EPSN_DISABLED = 4 };
enum EDITBORDER_HSCROLLSTATES { EPSH_NORMAL = 1, EPSH_HOT = 2, EPSH_FOCUSED = 3, EPSH_DISABLED = 4 };
enum EDITBORDER_VSCROLLSTATES { EPSV_NORMAL = 1, EPSV_HOT = 2, EPSV_FOCUSED = 3, EPSV_DISABLED = 4 };
enum EDITBORDER_HVSCROLLSTATES { EPSHV_NORMAL = 1, EPSHV_HOT = 2, EPSHV_FOCUSED = 3, EPSHV_DISABLED = 4 };
// COMBOBOX
enum COMBOBOXPARTS { CP_DROPDOWNBUTTON = 1, CP_BACKGROUND = 2, CP_TRANSPARENTBACKGROUND = 3, CP_BORDER = 4,
                     CP_READONLY = 5, CP_DROPDOWNBUTTONRIGHT = 6, CP_DROPDOWNBUTTONLEFT = 7, CP_CUEBANNER = 8 };
enum COMBOBOXSTYLESTATES { CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4 };
enum DROPDOWNBUTTONRIGHTSTATES { CBXSR_NORMAL = 1, CBXSR_HOT = 2, CBXSR_PRESSED = 3, CBXSR_DISABLED = 4 };
enum DROPDOWNBUTTONLEFTSTATES { CBXSL_NORMAL = 1, CBXSL_HOT = 2, CBXSL_PRESSED = 3, CBXSL_DISABLED = 4 };
enum TRANSPARENTBACKGROUNDSTATES { CBTBS_NORMAL = 1, CBTBS_HOT = 2, CBTBS_DISABLED = 3, CBTBS_FOCUSED = 4 };
enum BORDERSTATES { CBB_NORMAL = 1, CBB_HOT = 2, CBB_FOCUSED = 3, CBB_DISABLED = 4 };
enum READONLYSTATES { CBRO_NORMAL = 1, CBRO_HOT = 2, CBRO_PRESSED = 3, CBRO_DISABLED = 4 };
// SCROLLBAR
enum SCROLLBARPARTS { SBP_ARROWBTN = 1, SBP_THUMBBTNHORZ = 2, SBP_THUMBBTNVERT = 3, SBP_LOWERTRACKHORZ = 4,
                      SBP_UPPERTRACKHORZ = 5, SBP_LOWERTRACKVERT = 6, SBP_UPPERTRACKVERT = 7, SBP_GRIPPERHORZ = 8,
                      SBP_GRIPPERVERT = 9, SBP_SIZEBOX = 10 };
enum ARROWBTNSTATES { ABS_UPNORMAL = 1, ABS_UPHOT = 2, ABS_UPPRESSED = 3, ABS_UPDISABLED = 4, ABS_DOWNNORMAL = 5,
                      ABS_DOWNHOT = 6, ABS_DOWNPRESSED = 7, ABS_DOWNDISABLED = 8, ABS_LEFTNORMAL = 9,
                      ABS_LEFTHOT = 10, ABS_LEFTPRESSED = 11, ABS_LEFTDISABLED = 12, ABS_RIGHTNORMAL = 13,
                      ABS_RIGHTHOT = 14, ABS_RIGHTPRESSED = 15, ABS_RIGHTDISABLED = 16, ABS_UPHOVER = 17,
                      ABS_DOWNHOVER = 18, ABS_LEFTHOVER = 19, ABS_RIGHTHOVER = 20 };
enum SCROLLBARSTYLESTATES { SCRBS_NORMAL = 1, SCRBS_HOT = 2, SCRBS_PRESSED = 3, SCRBS_DISABLED = 4,
                            SCRBS_HOVER = 5 };
enum SIZEBOXSTATES { SZB_RIGHTALIGN = 1, SZB_LEFTALIGN = 2, SZB_TOPRIGHTALIGN = 3, SZB_TOPLEFTALIGN = 4,
                     SZB_HALFBOTTOMRIGHTALIGN = 5, SZB_HALFBOTTOMLEFTALIGN = 6, SZB_HALFTOPRIGHTALIGN = 7,
                     SZB_HALFTOPLEFTALIGN = 8 };
// SPIN
enum SPINPARTS { SPNP_UP = 1, SPNP_DOWN = 2, SPNP_UPHORZ = 3, SPNP_DOWNHORZ = 4 };
enum UPSTATES { UPS_NORMAL = 1, UPS_HOT = 2, UPS_PRESSED = 3, UPS_DISABLED = 4 };
enum DOWNSTATES { DNS_NORMAL = 1, DNS_HOT = 2, DNS_PRESSED = 3, DNS_DISABLED = 4 };
enum UPHORZSTATES { UPHZS_NORMAL = 1, UPHZS_HOT = 2, UPHZS_PRESSED = 3, UPHZS_DISABLED = 4 };
enum DOWNHORZSTATES { DNHZS_NORMAL = 1, DNHZS_HOT = 2, DNHZS_PRESSED = 3, DNHZS_DISABLED = 4 };
// HEADER
enum HEADERPARTS { HP_HEADERITEM = 1, HP_HEADERITEMLEFT = 2, HP_HEADERITEMRIGHT = 3, HP_HEADERSORTARROW = 4,
                   HP_HEADERDROPDOWN = 5, HP_HEADERDROPDOWNFILTER = 6, HP_HEADEROVERFLOW = 7 };
enum HEADERITEMSTATES { HIS_NORMAL = 1, HIS_HOT = 2, HIS_PRESSED = 3, HIS_SORTEDNORMAL = 4, HIS_SORTEDHOT = 5,
                        HIS_SORTEDPRESSED = 6, HIS_ICONNORMAL = 7, HIS_ICONHOT = 8, HIS_ICONPRESSED = 9,
                        HIS_ICONSORTEDNORMAL = 10, HIS_ICONSORTEDHOT = 11, HIS_ICONSORTEDPRESSED = 12 };
enum HEADERITEMLEFTSTATES { HILS_NORMAL = 1, HILS_HOT = 2, HILS_PRESSED = 3 };
enum HEADERITEMRIGHTSTATES { HIRS_NORMAL = 1, HIRS_HOT = 2, HIRS_PRESSED = 3 };
enum HEADERSORTARROWSTATES { HSAS_SORTEDUP = 1, HSAS_SORTEDDOWN = 2 };
// TAB
enum TABPARTS { TABP_TABITEM = 1, TABP_TABITEMLEFTEDGE = 2, TABP_TABITEMRIGHTEDGE = 3, TABP_TABITEMBOTHEDGE = 4,
                TABP_TOPTABITEM = 5, TABP_TOPTABITEMLEFTEDGE = 6, TABP_TOPTABITEMRIGHTEDGE = 7,
                TABP_TOPTABITEMBOTHEDGE = 8, TABP_PANE = 9, TABP_BODY = 10, TABP_AEROWIZARDBODY = 11 };
enum TABITEMSTATES { TIS_NORMAL = 1, TIS_HOT = 2, TIS_SELECTED = 3, TIS_DISABLED = 4, TIS_FOCUSED = 5 };
enum TOPTABITEMSTATES { TTIS_NORMAL = 1, TTIS_HOT = 2, TTIS_SELECTED = 3, TTIS_DISABLED = 4, TTIS_FOCUSED = 5 };
// PROGRESS
enum PROGRESSPARTS { PP_BAR = 1, PP_BARVERT = 2, PP_CHUNK = 3, PP_CHUNKVERT = 4, PP_FILL = 5, PP_FILLVERT = 6,
                     PP_PULSEOVERLAY = 7, PP_MOVEOVERLAY = 8, PP_PULSEOVERLAYVERT = 9, PP_MOVEOVERLAYVERT = 10,
                     PP_TRANSPARENTBAR = 11, PP_TRANSPARENTBARVERT = 12 };
enum FILLSTATES { PBFS_NORMAL = 1, PBFS_ERROR = 2, PBFS_PAUSED = 3, PBFS_PARTIAL = 4 };
enum TRANSPARENTBARSTATES { PBBS_NORMAL = 1, PBBS_PARTIAL = 2 };
// TOOLTIP
enum TOOLTIPPARTS { TTP_STANDARD = 1, TTP_STANDARDTITLE = 2, TTP_BALLOON = 3, TTP_BALLOONTITLE = 4, TTP_CLOSE = 5,
                    TTP_BALLOONSTEM = 6, TTP_WRENCH = 7 };
enum STANDARDSTATES { TTSS_NORMAL = 1, TTSS_LINK = 2 };
enum BALLOONSTATES { TTBS_NORMAL = 1, TTBS_LINK = 2 };
enum CLOSESTATES { TTCS_NORMAL = 1, TTCS_HOT = 2, TTCS_PRESSED = 3 };
// TREEVIEW
enum TREEVIEWPARTS { TVP_TREEITEM = 1, TVP_GLYPH = 2, TVP_BRANCH = 3, TVP_HOTGLYPH = 4 };
enum TREEITEMSTATES { TREIS_NORMAL = 1, TREIS_HOT = 2, TREIS_SELECTED = 3, TREIS_DISABLED = 4,
                      TREIS_SELECTEDNOTFOCUS = 5, TREIS_HOTSELECTED = 6 };
enum GLYPHSTATES { GLPS_CLOSED = 1, GLPS_OPENED = 2 };
enum HOTGLYPHSTATES { HGLPS_CLOSED = 1, HGLPS_OPENED = 2 };
// WINDOW
enum WINDOWPARTS { WP_CAPTION = 1, WP_SMALLCAPTION = 2, WP_MINCAPTION = 3, WP_SMALLMINCAPTION = 4,
                   WP_MAXCAPTION = 5, WP_SMALLMAXCAPTION = 6, WP_FRAMELEFT = 7, WP_FRAMERIGHT = 8,
                   WP_FRAMEBOTTOM = 9, WP_SMALLFRAMELEFT = 10, WP_SMALLFRAMERIGHT = 11, WP_SMALLFRAMEBOTTOM = 12,
                   WP_SYSBUTTON = 13, WP_MDISYSBUTTON = 14, WP_MINBUTTON = 15, WP_MDIMINBUTTON = 16,
                   WP_MAXBUTTON = 17, WP_CLOSEBUTTON = 18, WP_SMALLCLOSEBUTTON = 19, WP_MDICLOSEBUTTON = 20,
                   WP_RESTOREBUTTON = 21, WP_MDIRESTOREBUTTON = 22, WP_HELPBUTTON = 23, WP_MDIHELPBUTTON = 24,
                   WP_HORZSCROLL = 25, WP_HORZTHUMB = 26, WP_VERTSCROLL = 27, WP_VERTTHUMB = 28, WP_DIALOG = 29,
                   WP_CAPTIONSIZINGTEMPLATE = 30, WP_SMALLCAPTIONSIZINGTEMPLATE = 31,
                   WP_FRAMELEFTSIZINGTEMPLATE = 32, WP_SMALLFRAMELEFTSIZINGTEMPLATE = 33,
                   WP_FRAMERIGHTSIZINGTEMPLATE = 34, WP_SMALLFRAMERIGHTSIZINGTEMPLATE = 35,
                   WP_FRAMEBOTTOMSIZINGTEMPLATE = 36, WP_SMALLFRAMEBOTTOMSIZINGTEMPLATE = 37, WP_FRAME = 38 };
enum FRAMESTATES { FS_ACTIVE = 1, FS_INACTIVE = 2 };
enum CAPTIONSTATES { CS_ACTIVE = 1, CS_INACTIVE = 2, CS_DISABLED = 3 };
enum MINBUTTONSTATES { MINBS_NORMAL = 1, MINBS_HOT = 2, MINBS_PUSHED = 3, MINBS_DISABLED = 4 };
enum MAXBUTTONSTATES { MAXBS_NORMAL = 1, MAXBS_HOT = 2, MAXBS_PUSHED = 3, MAXBS_DISABLED = 4 };
enum RESTOREBUTTONSTATES { RBS_NORMAL = 1, RBS_HOT = 2, RBS_PUSHED = 3, RBS_DISABLED = 4 };
enum HELPBUTTONSTATES { HBS_NORMAL = 1, HBS_HOT = 2, HBS_PUSHED = 3, HBS_DISABLED = 4 };
enum CLOSEBUTTONSTATES { CBS_NORMAL = 1, CBS_HOT = 2, CBS_PUSHED = 3, CBS_DISABLED = 4 };
enum SYSBUTTONSTATES { SBS_NORMAL = 1, SBS_HOT = 2, SBS_PUSHED = 3, SBS_DISABLED = 4 };
enum HORZSCROLLSTATES { HSS_NORMAL = 1, HSS_HOT = 2, HSS_PUSHED = 3, HSS_DISABLED = 4 };
enum HORZTHUMBSTATES { HTS_NORMAL = 1, HTS_HOT = 2, HTS_PUSHED = 3, HTS_DISABLED = 4 };
enum VERTSCROLLSTATES { VSS_NORMAL = 1, VSS_HOT = 2, VSS_PUSHED = 3, VSS_DISABLED = 4 };
enum VERTTHUMBSTATES { VTS_NORMAL = 1, VTS_HOT = 2, VTS_PUSHED = 3, VTS_DISABLED = 4 };
// TRACKBAR
enum TRACKBARPARTS { TKP_TRACK = 1, TKP_TRACKVERT = 2, TKP_THUMB = 3, TKP_THUMBBOTTOM = 4, TKP_THUMBTOP = 5,
                     TKP_THUMBVERT = 6, TKP_THUMBLEFT = 7, TKP_THUMBRIGHT = 8, TKP_TICS = 9, TKP_TICSVERT = 10 };
enum TRACKBARSTYLESTATES { TKS_NORMAL = 1 };
enum TRACKSTATES { TRS_NORMAL = 1 };
enum TRACKVERTSTATES { TRVS_NORMAL = 1 };
enum THUMBSTATES { TUS_NORMAL = 1, TUS_HOT = 2, TUS_PRESSED = 3, TUS_FOCUSED = 4, TUS_DISABLED = 5 };
enum THUMBBOTTOMSTATES { TUBS_NORMAL = 1, TUBS_HOT = 2, TUBS_PRESSED = 3, TUBS_FOCUSED = 4, TUBS_DISABLED = 5 };
enum THUMBTOPSTATES { TUTS_NORMAL = 1, TUTS_HOT = 2, TUTS_PRESSED = 3, TUTS_FOCUSED = 4, TUTS_DISABLED = 5 };
enum THUMBVERTSTATES { TUVS_NORMAL = 1, TUVS_HOT = 2, TUVS_PRESSED = 3, TUVS_FOCUSED = 4, TUVS_DISABLED = 5 };
enum THUMBLEFTSTATES { TUVLS_NORMAL = 1, TUVLS_HOT = 2, TUVLS_PRESSED = 3, TUVLS_FOCUSED = 4, TUVLS_DISABLED = 5 };
enum THUMBRIGHTSTATES { TUVRS_NORMAL = 1, TUVRS_HOT = 2, TUVRS_PRESSED = 3, TUVRS_FOCUSED = 4, TUVRS_DISABLED = 5 };
enum TICSSTATES { TSS_NORMAL = 1 };
enum TICSVERTSTATES { TSVS_NORMAL = 1 };
// DATEPICKER
enum DATEPICKERPARTS { DP_DATETEXT = 1, DP_DATEBORDER = 2, DP_SHOWCALENDARBUTTONRIGHT = 3 };
enum DATETEXTSTATES { DPDT_NORMAL = 1, DPDT_DISABLED = 2, DPDT_SELECTED = 3 };
enum DATEBORDERSTATES { DPDB_NORMAL = 1, DPDB_HOT = 2, DPDB_FOCUSED = 3, DPDB_DISABLED = 4 };
enum SHOWCALENDARBUTTONRIGHTSTATES { DPSCBR_NORMAL = 1, DPSCBR_HOT = 2, DPSCBR_PRESSED = 3, DPSCBR_DISABLED = 4 };
// TOOLBAR
enum TOOLBARPARTS { TP_BUTTON = 1, TP_DROPDOWNBUTTON = 2, TP_SPLITBUTTON = 3, TP_SPLITBUTTONDROPDOWN = 4,
                    TP_SEPARATOR = 5, TP_SEPARATORVERT = 6 };
enum TOOLBARSTATES { TS_NORMAL = 1, TS_HOT = 2, TS_PRESSED = 3, TS_DISABLED = 4, TS_CHECKED = 5,
                     TS_HOTCHECKED = 6, TS_NEARHOT = 7, TS_OTHERSIDEHOT = 8 };
// STATUS
enum STATUSPARTS { SP_PANE = 1, SP_GRIPPERPANE = 2, SP_GRIPPER = 3 };
// LISTVIEW
enum LISTVIEWPARTS { LVP_LISTITEM = 1, LVP_LISTGROUP = 2, LVP_LISTDETAIL = 3, LVP_LISTSORTEDDETAIL = 4,
                     LVP_EMPTYTEXT = 5 };
enum LISTITEMSTATES { LISS_NORMAL = 1, LISS_HOT = 2, LISS_SELECTED = 3, LISS_DISABLED = 4,
                      LISS_SELECTEDNOTFOCUS = 5, LISS_HOTSELECTED = 6 };
