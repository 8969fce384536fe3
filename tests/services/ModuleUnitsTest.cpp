// The SOAP units of module Tarvelo as they register when it loads.
#include "ModuleSoapUnits.h"

#include <gtest/gtest.h>

TEST(ModuleSoapUnits, LoadRegistersEverythingWithoutProblems)
{
    soap::LoadUnits(ModuleSoapUnits());
    EXPECT_TRUE(soap::Types().Frozen());
    EXPECT_TRUE(soap::Interfaces().Frozen());
    EXPECT_EQ(soap::RegistrationProblems().join(QLatin1Char('\n')).toStdString(), "");
    for (const char* name : {"ICargas", "INFe", "ICTe", "IMDFe"}) EXPECT_NE(soap::Interfaces().Find(name), nullptr) << name;
    const int entries = soap::Types().EntryCount();
    const size_t interfaces = soap::Interfaces().Interfaces().size();
    // a second load (an initialization run again) adds nothing and reports nothing
    soap::LoadUnits(ModuleSoapUnits());
    EXPECT_EQ(soap::Types().EntryCount(), entries);
    EXPECT_EQ(soap::Interfaces().Interfaces().size(), interfaces);
    EXPECT_TRUE(soap::RegistrationProblems().isEmpty());
    soap::UnloadUnits(ModuleSoapUnits());
}
