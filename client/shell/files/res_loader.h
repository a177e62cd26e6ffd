// The three ways in which the FileSystem reads a file that it has found.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class FileSystem;

// Both reads answer nothing when the file is not there.
class ResLoader {
public:
    virtual ~ResLoader() = default;

    std::optional<std::string> LoadText(const std::string& filename) const;
    virtual std::optional<std::string> LoadBytes(const std::string& filename) const = 0;
};

// A built-in text.
class ResResourceLoader final : public ResLoader {
public:
    static constexpr std::array<std::string_view, 9> TextAssetSupportFormats = {
        ".txt", ".html", ".htm", ".xml", ".bytes", ".json", ".csv", ".yaml", ".fnt"};

    std::optional<std::string> LoadBytes(const std::string& filename) const override;
};

// An entry of the bundle whose list holds the file's name.
class ResAssetLoader final : public ResLoader {
public:
    explicit ResAssetLoader(const FileSystem& fileSystem) : fileSystem_(fileSystem) {}

    std::optional<std::string> LoadBytes(const std::string& filename) const override;

private:
    const FileSystem& fileSystem_;
};

// A plain file, by its full path.
class ResFileLoader final : public ResLoader {
public:
    std::optional<std::string> LoadBytes(const std::string& filename) const override;
};

// Bytes as a text: without the byte-order mark that some editors put first.
std::optional<std::string> AsText(std::optional<std::string> bytes);
