/*
 * Hands every caller the same options object, built on first use.
 */
#include "prefs/settings.h"

Prefs::Options& Prefs::options()
{
    static Options current;
    return current;
}
