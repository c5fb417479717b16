#pragma once
// The shape shared by the ranking and friends replies: a "data" array read into rows, in the
// server's order. The list exists (maybe empty) for codes below Settings.FailCode and is absent
// otherwise. Replies to signed-in requests renew the token.

#include "core/Settings.h"
#include "online/ApiResult.h"

#include <optional>
#include <vector>

namespace qt {

template <class Row, bool SignedIn>
class ApiListResult : public ApiResult {
public:
    explicit ApiListResult(const JsonReader& reply) {
        GetCodeAndMessage(reply);
        if (!Succeeded()) return;
        const JsonReader result = ReadResult(reply);
        Data.emplace();
        for (const JsonReader& row : ReadArray(result, Settings::DataListKey)) Data->emplace_back(row);
        if constexpr (SignedIn) UpdateToken(result);
    }

    /// The rows; none for a failure code.
    std::optional<std::vector<Row>> Data;
};

} // namespace qt
