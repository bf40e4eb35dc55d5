/*
 * Holds the one Options object, built on first call and shared by reference.
 */
#include "appcore/settings.h"

Prefs::Options& Prefs::options()
{
    static Options current;
    return current;
}
