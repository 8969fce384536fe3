// The SOAP units of module Tarvelo as they register when it loads.
#include "ModuleSoapUnits.h"

#include <gtest/gtest.h>

TEST(ModuleSoapUnits, LoadRegistersEverythingWithoutProblems)
{
    soap::LoadUnits(ModuleSoapUnits());
    EXPECT_TRUE(soap::Types().Frozen());
    EXPECT_TRUE(soap::Interfaces().Frozen());
    EXPECT_EQ(soap::RegistrationProblems().join(QLatin1Char('\n')).toStdString(), "");
    // every interface, in the order the units initialize
    const QStringList expected = {
        "IVRTCep",
        "SiviraFullWebServiceSoap",
        "SiviraFullWebServiceHttpGet",
        "SiviraFullWebServiceHttpPost",
        "LeitorCarnesWS",
        "ICargas",
        "INFe",
        "ICTe",
        "IMDFe",
        "InvoiceCareServicesSoap",
        "IVRT",
        "VisiLog_Rotas_PRO_WSSoap",
        "ISMP",
        "WSTransacional",
        "ATMWebSvrPortType",
        "WsCopiaSoap",
    };
    QStringList registered;
    for (const auto& itf : soap::Interfaces().Interfaces()) registered << itf->name;
    EXPECT_EQ(registered.join(u' ').toStdString(), expected.join(u' ').toStdString());
    const int entries = soap::Types().EntryCount();
    const size_t interfaces = soap::Interfaces().Interfaces().size();
    // a second load (an initialization run again) adds nothing and reports nothing
    soap::LoadUnits(ModuleSoapUnits());
    EXPECT_EQ(soap::Types().EntryCount(), entries);
    EXPECT_EQ(soap::Interfaces().Interfaces().size(), interfaces);
    EXPECT_TRUE(soap::RegistrationProblems().isEmpty());
    soap::UnloadUnits(ModuleSoapUnits());
}
