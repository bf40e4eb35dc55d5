#include "app/app.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "shared/localisation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    Localisation::installQtTranslations();
    SingleInstance single(SingleInstance::defaultKey());
    if (single.handOverToRunning())
        return 0;
    single.listen([] { App::instance().Event_AppleEventReceived(QStringLiteral("aevt"), QStringLiteral("rapp")); });
    return Startup::Main(Startup::earlySteps(), [] { return QApplication::exec(); });
}
