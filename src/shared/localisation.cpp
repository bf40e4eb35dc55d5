#include "shared/localisation.h"

namespace Localisation {

QString Lookup(const QString& /*key*/, const QString& frenchDefault) { return frenchDefault; }

#define LOC(name, fr) \
    QString name() { return Lookup(QStringLiteral("Localisation." #name), QStringLiteral(fr)); }
#include "shared/localisation_texts.inc"
#undef LOC

} // namespace Localisation
