/*
 * Holds the digest, encoding, cipher and signature code to fixed answers, turns encoded and
 * encrypted data back into what it came from, and feeds in malformed input. Malformed input must
 * end in std::runtime_error, while a well-formed question with a negative answer gets a plain one:
 * false for a signature that does not match, nullopt for a hash that was stopped. The tests share
 * no state, and those that need files make their own folder.
 */
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/crypto/aes.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/rsa.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

TEST(Md5, GivesThePublishedDigestsOfTextsAndOfLongFiles) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const testing_support::TempFolder folder;
    testing_support::WriteFile(folder / "a", std::string(1'000'000, 'a'));
    EXPECT_EQ(Md5HexOfFile(folder / "a"), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_THROW(Md5HexOfFile(folder / "missing"), std::runtime_error);
    EXPECT_THROW(Md5HexOfFile(folder.Path()), std::runtime_error);
}

// A hash that is stopped reads no further piece: here the file is a pipe, which goes on for 64 MiB after the stop,
// unless its reader goes first.
TEST(Md5, OfAFileStopsWithinAPieceOnceAskedTo) {
    const testing_support::TempFolder folder;
    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto wasOnPipe = std::signal(SIGPIPE, SIG_IGN);  // so that the writer hears of the reader's going
    std::stop_source stop;
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs a thread of
    // its own while the hash reads on this one.
    std::thread writer([&] {
        const int file = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string piece(1 << 20, 'p');
        // A write to a pipe returns once the reader has taken all but what the pipe holds.
        bool open = write(file, piece.data(), piece.size()) == std::ssize(piece);
        stop.request_stop();
        // Once the reader closes its end, a write fails and the loop ends early. A hash that
        // ignored the stop would read all 65 pieces and return a digest, so the test would fail
        // rather than hang.
        for (int i = 0; i < 64 && open; ++i) open = write(file, piece.data(), piece.size()) == std::ssize(piece);
        close(file);
    });
    EXPECT_EQ(Md5HexOfFile(pipe, stop.get_token()), std::nullopt);
    writer.join();
    std::signal(SIGPIPE, wasOnPipe);
}

TEST(Base64, FollowsTheStandardAndRefusesWhatIsNot) {
    // The last case has an explicit length because its third byte is zero, which a plain C string
    // would lose. Its bits fb ff 00 split into 62, 63, 60 and 0, so it also covers the two symbols
    // that are neither letters nor digits.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {{"\xfb\xff\0", 3}, "+/8A"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
    EXPECT_EQ(Base64Decode(" Zm\r\n9v "), "foo");
    // In turn: padding left out, a symbol after padding, too much padding, nothing but padding, a
    // symbol of the URL alphabet, and data after the padded end.
    for (const char* bad : {"Zg", "Zg=a", "Z===", "====", "Zm9-", "Zg==Zg=="}) {
        EXPECT_THROW(Base64Decode(bad), std::runtime_error) << bad;
    }
}

TEST(Gzip, ReadsAForeignStreamAndRefusesCutDamagedAndOversizeOnes) {
    EXPECT_EQ(GzipDecompress(*HexDecode("1f8b08000000000000034b4c4a0600c241243503000000")), "abc");
    const std::string text(100'000, 'x');
    std::string packed = GzipCompress(text);
    // The limit is inclusive: output of exactly 100,000 bytes passes, and a limit one lower
    // refuses it.
    EXPECT_EQ(GzipDecompress(packed, text.size()), text);
    EXPECT_THROW(GzipDecompress(packed, text.size() - 1), std::runtime_error);
    for (size_t size = 0; size < packed.size(); ++size) {
        EXPECT_THROW(GzipDecompress(packed.substr(0, size)), std::runtime_error) << size;
    }
    // A gzip stream ends with four bytes of checksum and four of length, so the sixth byte from
    // the end belongs to the checksum: the data still unpacks, and only the comparison can reveal
    // the damage.
    packed[packed.size() - 6] ^= 1;
    EXPECT_THROW(GzipDecompress(packed), std::runtime_error);
}

TEST(Aes, MatchesThePublishedVectorAndCutsALongPassword) {
    const std::string key = *HexDecode("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = *HexDecode("000102030405060708090a0b0c0d0e0f");
    const std::string plain = *HexDecode("6bc1bee22e409f96e93d7e117393172a");
    const std::string encrypted = AesCipher(key, iv).Encrypt(plain);
    EXPECT_EQ(HexEncode(encrypted.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(AesCipher(key + "more", iv).Decrypt(encrypted), plain);
    // The plain text fills one block, so its padding takes a second. The first block alone
    // decrypts to an ending of 2a, or 42, which cannot be a padding length of 1 to 16.
    EXPECT_THROW(AesCipher(key, iv).Decrypt(encrypted.substr(0, 16)), std::runtime_error);
    // Leaves 31 bytes, which is not a whole number of 16-byte blocks.
    EXPECT_THROW(AesCipher(key, iv).Decrypt(encrypted.substr(1)), std::runtime_error);
    EXPECT_THROW(AesCipher(key, "short"), std::runtime_error);
}

TEST(Rsa, VerifiesOnlyItsOwnSignatureOfTheSameDigest) {
    // The signer goes through PEM and the public key through XML, so the checks below also cover
    // both formats, including an XML declaration ahead of the key.
    const RsaPrivateKey signer = RsaPrivateKey::FromPem(RsaPrivateKey::Generate(1024).ToPem());
    const RsaPublicKey key = RsaPublicKey::FromXml("<?xml version=\"1.0\"?>\n" + signer.PublicXml());
    EXPECT_TRUE(key.VerifyMd5(Md5("a"), signer.SignMd5(Md5("a"))));
    EXPECT_FALSE(key.VerifyMd5(Md5("b"), signer.SignMd5(Md5("a"))));
    EXPECT_FALSE(key.VerifyMd5(Md5("a"), RsaPrivateKey::Generate(1024).SignMd5(Md5("a"))));
    EXPECT_FALSE(key.VerifyMd5(Md5("a"), ""));
    for (const char* bad : {"", "<RSAKeyValue></RSAKeyValue>",
                            "<RSAKeyValue><Modulus>!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"}) {
        EXPECT_THROW(RsaPublicKey::FromXml(bad), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace tf
