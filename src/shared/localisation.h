#pragma once
// Every text the user reads, by name: Localisation::Btn_Ok() and so on,
// looked up at each use, with the French text built in as the default.

#include <QString>

namespace Localisation {

#define LOC(name, fr) QString name();
#include "shared/localisation_texts.inc"
#undef LOC

// The text stored under `key` ("Localisation.<Name>") in the language files,
// or `frenchDefault` when none has it.
QString Lookup(const QString& key, const QString& frenchDefault);

} // namespace Localisation
