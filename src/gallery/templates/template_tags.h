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
inline QString tag(QLatin1StringView name)
{
    return kOpen + name + QLatin1Char('}');
}

// Directive keys.
inline constexpr QLatin1StringView kGalType{"GalType"};
inline constexpr QLatin1StringView kDefNbGridRows{"DefNbGridRows"};
inline constexpr QLatin1StringView kDefNbGridColumns{"DefNbGridColumns"};
inline constexpr QLatin1StringView kDefCdrVariabl{"DefCdrVariabl"};
inline constexpr QLatin1StringView kDefThumbWidth{"DefThumbWidth"};
inline constexpr QLatin1StringView kDefThumbHeight{"DefThumbHeight"};
inline constexpr QLatin1StringView kDefThumbDpi{"DefThumbDpi@"};
inline constexpr QLatin1StringView kDefFormThumbName{"DefFormThumbName"};
inline constexpr QLatin1StringView kDefPictWidth{"DefPictWidth"};
inline constexpr QLatin1StringView kDefPictHeight{"DefPictHeight"};
inline constexpr QLatin1StringView kDefPictDpi{"DefPictDpi@"};
inline constexpr QLatin1StringView kDefFormPictName{"DefFormPictName"};
inline constexpr QLatin1StringView kDefFormFichName{"DefFormFichName"};
inline constexpr QLatin1StringView kListAadd{"ListAadd"};

inline constexpr std::array kDirectives{kGalType,       kDefNbGridRows,   kDefNbGridColumns, kDefCdrVariabl,
                                        kDefThumbWidth, kDefThumbHeight,  kDefThumbDpi,      kDefFormThumbName,
                                        kDefPictWidth,  kDefPictHeight,   kDefPictDpi,       kDefFormPictName,
                                        kDefFormFichName, kListAadd};

// Index split markers, in the order they cut the index text.
inline constexpr QLatin1StringView kRowBegin{"RowBegin"};
inline constexpr QLatin1StringView kColumnBegin{"ColumnBegin"};
inline constexpr QLatin1StringView kColumnEnd{"ColumnEnd"};
inline constexpr QLatin1StringView kRowEnd{"RowEnd"};

inline constexpr std::array kSplitMarkers{kRowBegin, kColumnBegin, kColumnEnd, kRowEnd};

// Placeholders, by where the generation fills them (docs/templates.md says
// with what and how each value is escaped).
// Every page, index and picture page alike.
inline constexpr std::array kPagePlaceholders{
    QLatin1StringView{"GalTitle"}, QLatin1StringView{"AnxUrl"},      QLatin1StringView{"HomeUrl"},
    QLatin1StringView{"PictCount"}, QLatin1StringView{"IndexCount"}, QLatin1StringView{"IndexNum"},
    QLatin1StringView{"Lang"}};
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
