#pragma once
// The base of the game server's reply records. Every reply is one JSON object
// {"code": int, "message": string, "result": object}; a record reads it in its constructor and
// applies its effects on the player record as it goes.
//
// Reading rules: "code" is a JSON integer; other integers are read through their text (120 and
// "120" both read); strings that are missing read empty; "result" is read only for codes below
// Settings.FailCode. A reply that breaks a rule throws Unreadable from the constructor; the server
// client turns that into "no record" for its caller. Effects applied before the fault stay.

#include "core/LevelEntry.h"
#include "engine/net/JsonReader.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qt {

/// What every server reply carries.
class ApiResult {
public:
    /// Thrown by a record's constructor for a reply it cannot read.
    struct Unreadable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    virtual ~ApiResult() = default;

    /// The server's result code (Settings.SuccessCode on success).
    int Code = 0;
    /// "message" of the reply.
    std::string Message;
    /// "message" of the reply's "result" object (filled by the login record only).
    std::string ResultMessage;

protected:
    ApiResult() = default;

    /// Fills Code and Message.
    void GetCodeAndMessage(const JsonReader& reply);
    /// A code below Settings.FailCode: the record goes on to read "result".
    bool Succeeded() const;
    /// Hands "access_token" of `result` to the server client as the current token (empty when
    /// missing), which also marks the player signed in.
    static void UpdateToken(const JsonReader& result);
    /// The "result" object of the reply.
    static JsonReader ReadResult(const JsonReader& reply);

public:
    // The reading rules, shared with the row records; each throws Unreadable.
    /// An integer member read through its text.
    static int ReadInt(const JsonReader& object, std::string_view key);
    /// A string member; empty when missing or not a string.
    static std::string ReadString(const JsonReader& object, std::string_view key);
    /// The elements of an array member.
    static std::vector<JsonReader> ReadArray(const JsonReader& object, std::string_view key);
    /// An array of level entries {"level_id", "score", "star"}, each member read through its text.
    static std::vector<LevelEntry> ReadLevels(const JsonReader& object, std::string_view key);
};

} // namespace qt
