#pragma once
// The handlers of the menu commands the application object carries out
// itself (the capture commands, and the about window's, the key viewer's and
// the update check's, are bound by their own subsystems). Each does nothing,
// and answers handled, while its item is disabled.

#include <QString>

namespace MenuCommands {

// Binds these handlers to their items, in the items' order.
void addMenuHandlers();

bool EditClear_Action();
bool CoordChoixLoupe_Action();
bool ApplePrefs_Action();
bool CaptChoiFich_Action();
bool CaptEnreg_Action();
bool WinCapt1erPlan_Action();
bool CaptEnregSs_Action();
bool AppleDon_Action();
bool AideAide_Action();
bool WinFermerFenetr_Action();
bool WinGalr1erPlan_Action();
bool GalrChoiDoss_Action();
bool GalrChoiFich_Action();
bool GalrChoiAlb_Action();
bool GalrSauvAlb_Action();
bool WinCoord1erPlan_Action();
bool GalrSauvLtxtAbs_Action();
bool GalrSauvLtxtNat_Action();
bool GalrSauvLtxtShl_Action();
bool GalrSauvLtxtUrl_Action();

// The help dialog's message: the product, the about item to read, and for
// which target, with which tool and when this version was built.
QString helpMessage();

// The fixed build date; its two separators are no-break spaces.
inline const QString kBuildDate = QStringLiteral("2026-06-17\u00A012:10\u00A0CET");

} // namespace MenuCommands
