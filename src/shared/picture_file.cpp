/*
 * Opens the file once, in the constructor, and either hands the open device to the image reader or
 * keeps the refusal as text, which a caller can pass to tellUnreadable.
 */
#include "shared/picture_file.h"

#include "platform/regular_file.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_text_pieces.h"
#include "shared/folder_item.h"
#include "shared/localisation.h"

PictureFile::PictureFile(const QString& path)
{
    Platform::NotOpened refused;
    // The reader keeps this pointer; m_file is declared before m_reader and so is destroyed after
    // it.
    if (Platform::openRegularFile(m_file, path, &refused))
        m_reader.setDevice(&m_file);
    else
        m_why = Fncts::notOpenedText(refused);
}

void PictureFile::tellUnreadable(const FolderItem& file, const QString& why)
{
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Fncts::filledText(Localisation::Txt_ImgIllisible(), Fncts::Naff(file.name(), true, true)), why,
                       Localisation::Btn_Ok(), QString(), QString(), 1, nullptr, true);
}
