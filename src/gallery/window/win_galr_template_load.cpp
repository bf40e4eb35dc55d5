// The gallery window's template: loading one into the window's template
// fields and settings controls, and writing the loaded one as a new user
// template.
#include "gallery/window/win_galr.h"

#include "appcore/app.h"
#include "gallery/templates/template_copy.h"
#include "gallery/templates/template_load.h"
#include "gallery/templates/template_tags.h"
#include "gallery/templates/template_text.h"
#include "gallery/model/gallery_text_files.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Keeps the five pieces of an index page as fields. SauvModeleGal joins them again in the order
// TxtGdeb, TxtLdeb, TxtLign, TxtLfin, TxtGfin, so the split and that concatenation must agree.
void WinGalr::CreerTxtG(const QString& index)
{
    const TemplateText::IndexPieces p = TemplateText::CreerTxtG(index);
    TxtGdeb = p.TxtGdeb;
    TxtGfin = p.TxtGfin;
    TxtLdeb = p.TxtLdeb;
    TxtLign = p.TxtLign;
    TxtLfin = p.TxtLfin;
}

// Rows 0 to 2 are read as built-in templates by their number. Any other row is read by the name in
// DerTheme, which must therefore be set before the call. Problems are gathered along the way and
// told in one dialog at the end, after the fields and controls have been filled with whatever was
// found.
void WinGalr::loadTemplate(qint16 row)
{
    using namespace TemplateLoad;
    using namespace TemplateTags;
    const Template t = row < 3 ? readBuiltIn(row) : readUser(DossModGal, DerTheme);
    QStringList problems = t.problems;
    TxtGtypGal = t.type;
    TxtPage = t.page;
    TxtCss = t.css;
    const NavPictures& p = t.pictures;
    GImgPrv = p.prv;
    GImgNxt = p.nxt;
    GImgGal = p.gal;
    GImgFin = p.fin;
    GImgDeb = p.deb;
    GImgZum = p.zum;
    GImgHom = p.hom;
    GImgMdw = p.mdw;

    // Each numeric field passes its own kind, 0 to 5, together with the shared problem list.
    const auto number = [&](const QString& text, QLatin1StringView key, qint8 kind, QLineEdit* field) {
        field->setText(QString::number(numberOf(text, key, kind, problems)));
    };
    // The popup's row count goes along with the text, so the row looked up can be checked against
    // the rows that exist.
    const auto choice = [&](const QString& text, QLatin1StringView key, qint8 (*toRow)(const QString&),
                            QComboBox* popup) {
        popup->setCurrentIndex(choiceOf(text, key, toRow, popup->count(), problems));
    };
    // Without an index page the joined text is just "#", and the controls read from that page keep
    // their earlier values.
    if (t.index.isEmpty()) {
        problems << QStringLiteral("index.html");
        TxtGdeb = QStringLiteral("#");
        TxtLdeb = TxtLign = TxtLfin = TxtGfin = QString();
    } else {
        CreerTxtG(t.index);
        if (isType(TxtGtypGal, kBuiltInTypes[0])) {
            number(t.index, kDefNbGridRows, 0, TxtFieldGrR);
            number(t.index, kDefNbGridColumns, 1, TxtFieldGrC);
        } else {
            // Only the grid type takes its rows and columns from the page. The vertical type gets
            // 999 rows by 1 column, the horizontal one 1 row by 999 columns, and a type that is
            // neither gets 999 by 999.
            const bool vertical = isType(TxtGtypGal, kBuiltInTypes[1]);
            const bool horizontal = isType(TxtGtypGal, kBuiltInTypes[2]);
            TxtFieldGrR->setText(QString::number(horizontal ? 1 : 999));
            TxtFieldGrC->setText(QString::number(vertical ? 1 : 999));
        }
        CheckBoxCdrVariabl->setChecked(Fncts::BoolFromText(TemplateText::directiveValue(t.index, kDefCdrVariabl)));
        number(t.index, kDefThumbWidth, 2, TxtFieldThbW);
        number(t.index, kDefThumbHeight, 3, TxtFieldThbH);
        choice(t.index, kDefThumbDpi, App::RetDpiInd, PopMenuDpiThb);
        choice(t.index, kDefFormThumbName, App::RetFormNomInd, PopMenuFmNomThb);
    }
    // The media page follows the same rule as the index: "#" takes its place and its five controls
    // stay as they were.
    if (TxtPage.isEmpty()) {
        problems << QStringLiteral("media.html");
        TxtPage = QStringLiteral("#");
    } else {
        number(TxtPage, kDefPictWidth, 4, TxtFieldPctW);
        number(TxtPage, kDefPictHeight, 5, TxtFieldPctH);
        choice(TxtPage, kDefPictDpi, App::RetDpiInd, PopMenuDpiPct);
        choice(TxtPage, kDefFormPictName, App::RetFormNomInd, PopMenuFmNomPct);
        choice(TxtPage, kDefFormFichName, App::RetFormNomInd, PopMenuFmNomFich);
    }
    problems << t.missingPictures;
    // A built-in template's files are the resources', missing ones told in their own dialog.
    if (row < 3 && !Resources::missingFiles().isEmpty())
        problems.clear();

    QString message;
    // When the template as a whole could not be read, a message about that replaces the list of
    // missing pieces, and the type becomes "#", so none of the list's details appear in the
    // dialog.
    if (t.source != Source::Read) {
        message = t.source == Source::NoTemplatesFolder
                      ? QStringLiteral("Error ! Please contact the authors.\n"
                                       "PopMenuTheme.SelectionChanged, DossModGal should exist")
                      : Fncts::FracTexte(Localisation::Txt_ErrGal_ExistePas(), 1) + DerTheme
                            + Fncts::FracTexte(Localisation::Txt_ErrGal_ExistePas(), 2);
        TxtGtypGal = QStringLiteral("#");
        problems.clear();
    } else if (!problems.isEmpty()) {
        message = Localisation::Txt_ErreurGal();
    }
    if (!message.isEmpty()) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(message, problems.join(QStringLiteral(", ")), Localisation::Btn_Ok(), QString(), QString(),
                           0, this, true);
    }
    // Reached after success and failure alike, once the template fields have their new values.
    App::instance().EnableMenuBoutons();
}

// Writes the loaded template into `folder` with the current values of the size, border and
// resolution controls. Returns true when something failed, the reverse of the usual sense, which
// is why copyTemplate negates it.
bool WinGalr::SauvModeleGal(const FolderItem& folder)
{
    using TemplateLoad::isType;
    const TemplateCopy::Texts texts = TemplateCopy::rewritten(
        TxtGdeb + TxtLdeb + TxtLign + TxtLfin + TxtGfin, TxtPage, TxtGtypGal,
        {TxtFieldGrR->text(), TxtFieldGrC->text(), TxtFieldThbW->text(), TxtFieldThbH->text(), TxtFieldPctW->text(),
         TxtFieldPctH->text(), CheckBoxCdrVariabl->isChecked(), PopMenuDpiThb->currentIndex(),
         PopMenuDpiPct->currentIndex()});
    bool failed = GalleryText::SauvTxt(texts.index, folder, QStringLiteral("index.html"), NomsDoss);
    // `|=` on a bool still evaluates its right side, so the remaining files are attempted after a
    // failure and one failure is enough to make the result true.
    failed |= GalleryText::SauvTxt(texts.page, folder, QStringLiteral("media.html"), NomsDoss);
    // A template without a stylesheet is valid: no file is written and nothing counts as failed.
    if (!TxtCss.isEmpty())
        failed |= GalleryText::SauvTxt(TxtCss, folder, QStringLiteral("styl_gal.css"), NomsDoss);
    const bool grid = isType(TxtGtypGal, TemplateLoad::kBuiltInTypes[0]);
    const bool vertical = isType(TxtGtypGal, TemplateLoad::kBuiltInTypes[1]);
    const bool horizontal = isType(TxtGtypGal, TemplateLoad::kBuiltInTypes[2]);
    // GImgFin and GImgDeb are saved under a name that depends on the direction: ImgDwn.png and
    // ImgUpw.png for a vertical gallery, ImgRht.png and ImgLft.png for a horizontal one. A grid
    // writes neither of them but is the only type to write ImgGal.png. The pictures are held by
    // reference, so the table copies no image.
    const struct {
        const char* name;
        const QImage& picture;
        bool wanted;
    } files[] = {{"ImgPrv.png", GImgPrv, true},     {"ImgGal.png", GImgGal, grid},
                 {"ImgNxt.png", GImgNxt, true},     {"ImgDwn.png", GImgFin, vertical},
                 {"ImgRht.png", GImgFin, horizontal}, {"ImgUpw.png", GImgDeb, vertical},
                 {"ImgLft.png", GImgDeb, horizontal}, {"ImgZum.png", GImgZum, true},
                 {"ImgHom.png", GImgHom, true},     {"ImgMdw.png", GImgMdw, true}};
    // A picture the template lacks is skipped without counting as a failure; an empty result from
    // SauvImg does count.
    for (const auto& f : files)
        if (f.wanted && !f.picture.isNull())
            failed |= pictures.SauvImg(f.picture, 0, 0, 0, folder, QLatin1String(f.name), false).isEmpty();
    return failed;
}
