#include "app/app.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "shared/localisation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    Localisation::InstallQtTranslations();
    SingleInstance single(SingleInstance::DefaultKey());
    if (single.HandOverToRunning())
        return 0;
    single.Listen([] { App::instance().Event_AppleEventReceived(QStringLiteral("aevt"), QStringLiteral("rapp")); });
    return Startup::Main(Startup::EarlySteps(), [] { return QApplication::exec(); });
}
