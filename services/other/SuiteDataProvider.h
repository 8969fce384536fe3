#pragma once
// The data-provider operations that every interface of the suite's own
// application server begins with, in this order: apply a delta, get records,
// a free data request, the providers' names, a provider's parameters, a row
// request and execute a command.
#include "InterfaceRegistry.h"

namespace suite {

using K = soap::Kind;
using soap::Direction;

inline constexpr soap::ParamDef kApplyUpdates[] = {
    {"ProviderName", K::String}, {"Delta", K::AnyType}, {"MaxErrors", K::Int},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"ErrorCount", K::Int, nullptr, 0, nullptr, nullptr, Direction::Out},
};
inline constexpr soap::ParamDef kGetRecords[] = {
    {"ProviderName", K::String}, {"Count", K::Int}, {"Options", K::Int}, {"CommandText", K::String},
    {"Params", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"RecsOut", K::Int, nullptr, 0, nullptr, nullptr, Direction::Out},
};
inline constexpr soap::ParamDef kDataRequest[] = {{"ProviderName", K::String}, {"Data", K::AnyType}};
inline constexpr soap::ParamDef kGetParams[] = {
    {"ProviderName", K::String}, {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut}};
inline constexpr soap::ParamDef kRowRequest[] = {
    {"ProviderName", K::String}, {"Row", K::AnyType}, {"RequestType", K::Int},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
};
inline constexpr soap::ParamDef kExecute[] = {
    {"ProviderName", K::String}, {"CommandText", K::String},
    {"Params", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
    {"OwnerData", K::AnyType, nullptr, 0, nullptr, nullptr, Direction::InOut},
};

inline constexpr soap::ParamDef kVariantResult = {"return", K::AnyType};
inline constexpr soap::ParamDef kNoResult = {"", K::None};

}  // namespace suite

// The seven operations, to open an interface's operation table with. They are
// registered and listed, but registered only: their variants would carry SQL
// text and provider packets in a wire form nothing here fixes, so no request
// is ever built for them.
#define SUITE_DATA_PROVIDER_OP(name, params, count, result) {name, params, count, result, nullptr, nullptr, 0, true}
#define SUITE_DATA_PROVIDER_OPERATIONS                                                                            \
    SUITE_DATA_PROVIDER_OP("AS_ApplyUpdates", suite::kApplyUpdates, std::size(suite::kApplyUpdates), suite::kVariantResult), \
    SUITE_DATA_PROVIDER_OP("AS_GetRecords", suite::kGetRecords, std::size(suite::kGetRecords), suite::kVariantResult),       \
    SUITE_DATA_PROVIDER_OP("AS_DataRequest", suite::kDataRequest, std::size(suite::kDataRequest), suite::kVariantResult),    \
    SUITE_DATA_PROVIDER_OP("AS_GetProviderNames", nullptr, 0, suite::kVariantResult),                                        \
    SUITE_DATA_PROVIDER_OP("AS_GetParams", suite::kGetParams, std::size(suite::kGetParams), suite::kVariantResult),          \
    SUITE_DATA_PROVIDER_OP("AS_RowRequest", suite::kRowRequest, std::size(suite::kRowRequest), suite::kVariantResult),       \
    SUITE_DATA_PROVIDER_OP("AS_Execute", suite::kExecute, std::size(suite::kExecute), suite::kNoResult)
