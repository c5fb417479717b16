/*
 * Draws random bytes from the kernel and digests text with SHA-256, writing both through one hex
 * helper, so a token and a digest are each 64 characters long.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace qt::server {
namespace {

constexpr std::size_t TokenBytes = 32;

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High nibble first: the byte 0x3a becomes "3a".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace

std::string Secrets::RandomToken() {
    std::array<unsigned char, TokenBytes> bytes{};
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked for or be interrupted by a signal, so the loop
    // carries on after the bytes already filled; stopping early would leave zeros in the token.
    while (filled < bytes.size()) {
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the system's random source failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    return Hex(bytes.data(), bytes.size());
}

bool Secrets::IsTokenShaped(std::string_view text) {
    if (text.size() != TokenBytes * 2) {
        return false;
    }
    for (char c : text) {
        // Upper-case digits are refused, since Hex never writes them.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string Secrets::Hash(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

bool Secrets::Equal(std::string_view a, std::string_view b) {
    // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace qt::server
