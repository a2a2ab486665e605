#include "app/raruzoviru/ZRaruzoviruConsolePart.h"

#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

void ZRaruzoviruConsolePart::ZservicesStarting()
{
    logon = std::make_unique<ZRaruzoviruLogonRequests>(ZRaruzoviruFamily::Zservice());
}

void ZRaruzoviruConsolePart::ZservicesStopped()
{
    logon.reset();
}

std::unique_ptr<ZConsoleFamilyPart> ZConsoleFamilyParts::Zraruzoviru(const ZConsoleFamilyPart::Host&)
{
    return std::make_unique<ZRaruzoviruConsolePart>();
}
