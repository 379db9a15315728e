#include "core/xfoil_polar.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "core/xfoil_error.hpp"

namespace fw {
namespace {

// Length of the valid UTF-8 sequence starting at i, or 0 when the byte there starts none.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = i + 2; k < i + length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

std::string drop_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8_sequence_length(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// White space as a text's split() and strip() see it among ASCII characters.
bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '\x1c' && c <= '\x1f');
}

std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_space(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool names_header_word(std::string_view line) {
    std::string lower(line);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view word : {"alpha", "xfoil", "re =", "mach =", "ncrit"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::optional<XfoilPolarRow> read_row(std::string_view line) {
    const auto fields = split_fields(line);
    if (fields.size() < 7 || names_header_word(line)) return std::nullopt;
    // read_double refuses non-finite values, so a row with "nan" or "inf" is skipped like a word.
    const auto alpha = read_double(fields[0]);
    const auto cl = read_double(fields[1]);
    const auto cd = read_double(fields[2]);
    const auto cm = read_double(fields[4]);
    if (!alpha || !cl || !cd || !cm) return std::nullopt;
    return XfoilPolarRow{*alpha, *cl, *cd, *cm};
}

std::string read_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw OsError(errno, path);
    std::string content;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw OsError(error, path);
        }
        if (n == 0) break;
        content.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

}  // namespace

std::vector<XfoilPolarRow> parse_xfoil_polar_text(std::string_view raw) {
    const std::string text = drop_invalid_utf8(raw);
    std::vector<XfoilPolarRow> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        // A line ends at "\n", "\r\n" or a lone "\r".
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (auto row = read_row(std::string_view(text).substr(start, end - start))) rows.push_back(*row);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (rows.empty()) throw XfoilError(XfoilFailure::no_valid_rows);
    return rows;
}

std::vector<XfoilPolarRow> parse_xfoil_polar_rows(const std::filesystem::path& polar_path) {
    std::error_code ec;
    if (!std::filesystem::exists(polar_path, ec)) throw XfoilError(XfoilFailure::no_polar_file);
    return parse_xfoil_polar_text(read_file(polar_path));
}

const XfoilPolarRow& pick_nearest_alpha_row(std::span<const XfoilPolarRow> rows, double target_alpha) {
    const auto nearest = [&](auto&& admit) -> const XfoilPolarRow* {
        const XfoilPolarRow* best = nullptr;
        for (const auto& row : rows)
            if (admit(row) && (!best || std::abs(row.alpha - target_alpha) < std::abs(best->alpha - target_alpha)))
                best = &row;
        return best;
    };
    const auto any_side = [](const XfoilPolarRow&) { return true; };
    if (std::abs(target_alpha) <= 1e-06) return *nearest(any_side);
    if (const auto* same_side = nearest([&](const XfoilPolarRow& row) { return row.alpha * target_alpha > 0.0; }))
        return *same_side;
    if (std::abs(target_alpha) >= 0.5) throw XfoilError(XfoilFailure::non_converged);
    return *nearest(any_side);
}

}  // namespace fw
