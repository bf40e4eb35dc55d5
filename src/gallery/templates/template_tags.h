#pragma once
// The tags of gallery template texts: "{Bvk-Soft:" + name + "}". Directives
// carry "=" and a value; split markers cut the index text into its five
// pieces; placeholders are replaced by the generation. docs/templates.md
// describes each one for template authors.

#include <QLatin1StringView>
#include <QString>

#include <array>

namespace TemplateTags {

inline constexpr QLatin1StringView kOpen{"{Bvk-Soft:"};

// "{Bvk-Soft:" + name + "}".
inline QString Tag(QLatin1StringView name)
{
    return kOpen + name + QLatin1Char('}');
}

// Directive keys.
inline constexpr QLatin1StringView GalType{"GalType"};
inline constexpr QLatin1StringView DefNbGridRows{"DefNbGridRows"};
inline constexpr QLatin1StringView DefNbGridColumns{"DefNbGridColumns"};
inline constexpr QLatin1StringView DefCdrVariabl{"DefCdrVariabl"};
inline constexpr QLatin1StringView DefThumbWidth{"DefThumbWidth"};
inline constexpr QLatin1StringView DefThumbHeight{"DefThumbHeight"};
inline constexpr QLatin1StringView DefThumbDpi{"DefThumbDpi@"};
inline constexpr QLatin1StringView DefFormThumbName{"DefFormThumbName"};
inline constexpr QLatin1StringView DefPictWidth{"DefPictWidth"};
inline constexpr QLatin1StringView DefPictHeight{"DefPictHeight"};
inline constexpr QLatin1StringView DefPictDpi{"DefPictDpi@"};
inline constexpr QLatin1StringView DefFormPictName{"DefFormPictName"};
inline constexpr QLatin1StringView DefFormFichName{"DefFormFichName"};
inline constexpr QLatin1StringView ListAadd{"ListAadd"};

inline constexpr std::array kDirectives{GalType,       DefNbGridRows,   DefNbGridColumns, DefCdrVariabl,
                                        DefThumbWidth, DefThumbHeight,  DefThumbDpi,      DefFormThumbName,
                                        DefPictWidth,  DefPictHeight,   DefPictDpi,       DefFormPictName,
                                        DefFormFichName, ListAadd};

// Index split markers, in the order they cut the index text.
inline constexpr QLatin1StringView RowBegin{"RowBegin"};
inline constexpr QLatin1StringView ColumnBegin{"ColumnBegin"};
inline constexpr QLatin1StringView ColumnEnd{"ColumnEnd"};
inline constexpr QLatin1StringView RowEnd{"RowEnd"};

inline constexpr std::array kSplitMarkers{RowBegin, ColumnBegin, ColumnEnd, RowEnd};

// Placeholders, by where the generation fills them (docs/templates.md says
// with what and how each value is escaped).
// Every page, index and picture page alike.
inline constexpr std::array kPagePlaceholders{
    QLatin1StringView{"GalTitle"}, QLatin1StringView{"AnxUrl"},      QLatin1StringView{"HomeUrl"},
    QLatin1StringView{"PictCount"}, QLatin1StringView{"IndexCount"}, QLatin1StringView{"IndexNum"}};
// The five index pieces.
inline constexpr std::array kIndexPlaceholders{
    QLatin1StringView{"IndexPrvUrl"}, QLatin1StringView{"IndexNxtUrl"}, QLatin1StringView{"IndexPrvOff"},
    QLatin1StringView{"IndexNxtOff"}, QLatin1StringView{"ListSize"}};
// The cell, once per picture of an index page.
inline constexpr std::array kCellPlaceholders{
    QLatin1StringView{"PictNum"},  QLatin1StringView{"PageUrl"}, QLatin1StringView{"ThumbImg"},
    QLatin1StringView{"ThumbCaption"}, QLatin1StringView{"ThumbW"}, QLatin1StringView{"ThumbH"},
    QLatin1StringView{"FrameW"},   QLatin1StringView{"FrameH"}};
// The picture page (media.html).
inline constexpr std::array kMediaPlaceholders{
    QLatin1StringView{"PictNum"},    QLatin1StringView{"PictCaption"}, QLatin1StringView{"PictImg"},
    QLatin1StringView{"PictW"},      QLatin1StringView{"PictH"},       QLatin1StringView{"OrgUrl"},
    QLatin1StringView{"OrgW"},       QLatin1StringView{"OrgH"},        QLatin1StringView{"PictDate"},
    QLatin1StringView{"PictPrvUrl"}, QLatin1StringView{"PictNxtUrl"},  QLatin1StringView{"PictPrvOff"},
    QLatin1StringView{"PictNxtOff"}, QLatin1StringView{"IndexUrl"}};

} // namespace TemplateTags
