#pragma once
// The 28 command items, each reached by a global accessor named after it
// that looks the item up in the application's menu bar at every call.

class QAction;

#define LUMARIND_COMMAND_ITEMS(X)                                                                            \
    X(EditClear) X(CoordChoixLoupe) X(ApplePrefs) X(FichWinKey) X(CaptFenetr) X(CaptTtEcr) X(CaptTtEcrDiff) \
    X(CaptSelect) X(CaptWinTransp) X(CaptChoiFich) X(CaptEnreg) X(WinCapt1erPlan) X(CaptEnregSs)             \
    X(AppleApropos) X(AppleVMaJ) X(AppleDon) X(AideAide) X(WinFermerFenetr) X(WinGalr1erPlan)                \
    X(GalrChoiDoss) X(GalrChoiFich) X(GalrChoiAlb) X(GalrSauvAlb) X(WinCoord1erPlan) X(GalrSauvLtxtAbs)      \
    X(GalrSauvLtxtNat) X(GalrSauvLtxtShl) X(GalrSauvLtxtUrl)

#define LUMARIND_DECLARE_ITEM(name) QAction* name();
LUMARIND_COMMAND_ITEMS(LUMARIND_DECLARE_ITEM)
#undef LUMARIND_DECLARE_ITEM
