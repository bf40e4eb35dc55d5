// The six numeric settings fields: each shows one whole number within its
// limits, in plain digits, once the program has written it or the user has
// ended an edit.
#include "gallery/window/win_galr.h"

#include "gallery/model/settings_limits.h"
#include "shared/fncts_beeps.h"
#include "shared/widgets/edit_end.h"

#include <QLineEdit>

void WinGalr::bindSettingsFields()
{
    using namespace GallerySettings;
    const std::pair<QLineEdit*, Kind> fields[] = {{TxtFieldGrR, GridRows},    {TxtFieldGrC, GridColumns},
                                                  {TxtFieldThbW, ThumbWidth}, {TxtFieldThbH, ThumbHeight},
                                                  {TxtFieldPctW, PictWidth},  {TxtFieldPctH, PictHeight}};
    // The program's own writes are checked at once, the user's typing when
    // the edit ends.
    for (const auto& [field, kind] : fields)
        EditEnd::checkOnEditEnd(field, [this, field, kind] { settingsFieldChanged(field, kind); });
}

void WinGalr::settingsFieldChanged(QLineEdit* field, qint8 kind)
{
    const QString text = GallerySettings::fieldText(field->text(), kind);
    if (text.compare(field->text(), Qt::CaseInsensitive) == 0)
        return;
    Fncts::BeepNbT(1);
    // The write comes back here and finds the text in order.
    field->setText(text);
}
