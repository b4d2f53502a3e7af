// Small pieces every part of the session uses: reply lines in the wire's code page, splitting request
// fields, and running slow work on the hashing threads.
#pragma once

#include "base/text_encoding.h"
#include "protocol/command_catalogue.h"
#include "server/server_core.h"

#include <asio/awaitable.hpp>
#include <asio/co_spawn.hpp>
#include <asio/use_awaitable.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane::server {

// The password line "UPDREG GETINFO" answers in place of the password, and which "UPDREG" takes as
// "unchanged": the server cannot send a password it only keeps as a hash.
inline constexpr std::string_view kPasswordPlaceholder = "********";
inline constexpr std::string_view kResuming = "[Resuming...]";

// A UTF-8 text as one reply line in the wire's code page.
inline void Reply(std::string& out, std::string_view text) {
    out += Utf8ToCp1252(text);
    out += "\r\n";
}

inline std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

inline std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// The last `count` comma-separated fields, and what stands before them (which may hold commas itself);
// nullopt when there are fewer fields.
struct TailFields {
    std::string_view head;
    std::vector<std::string_view> tail;
};
inline std::optional<TailFields> SplitTail(std::string_view text, std::size_t count) {
    TailFields f;
    f.tail.resize(count);
    for (std::size_t i = count; i-- > 0;) {
        const auto comma = text.rfind(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        f.tail[i] = text.substr(comma + 1);
        text = text.substr(0, comma);
    }
    f.head = text;
    return f;
}

inline std::optional<std::int64_t> Integer(std::string_view text) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

inline std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// Letters (the code page's too), blanks, '-' and '.'; 2 to 15 characters.
inline bool IsAlias(std::string_view alias) {
    if (alias.size() < 2 || alias.size() > 15 || alias.front() == ' ')
        return false;
    return std::all_of(alias.begin(), alias.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalpha(u) || u >= 0xC0 || c == ' ' || c == '-' || c == '.';
    });
}

inline bool IsPassword(std::string_view password) {
    return password.size() >= 2 && password.size() <= 64 &&
           std::none_of(password.begin(), password.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Requests that never get a reply: an error text there would be read as the answer to the next request.
inline bool ExpectsNoReply(std::string_view word) {
    static const std::set<std::string_view> words = [] {
        std::set<std::string_view> w = {"UPDGRND", "SAVEGAME", "IWIN", "SENDMAIL", "REPORT", "UPDUNIT"};
        for (const CommandSpec& c : CommandCatalogue())
            if (c.id != Cmd::Kill && c.id != Cmd::BuyRadar)
                w.insert(c.name);
        return w;
    }();
    return words.contains(word);
}

// Runs a slow function (password hashing) on the hashing threads and resumes here with its result. The
// function travels as a coroutine parameter, which lives in the coroutine's frame: a capturing lambda
// that is itself the coroutine would leave its captures behind once co_spawn drops the lambda. Callers
// make the awaitable in a statement of its own and then co_await it: this compiler destroys a lambda
// temporary twice when it sits in the same full-expression as the co_await.
template <class F>
asio::awaitable<std::invoke_result_t<F>> CallInFrame(F f) {
    co_return f();
}
template <class F>
asio::awaitable<std::invoke_result_t<F>> OnHashThreads(ServerCore& core, F f) {
    co_return co_await asio::co_spawn(core.hashPool.get_executor(), CallInFrame(std::move(f)),
                                      asio::use_awaitable);
}

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace corvane::server
