#pragma once
// Starts the loopback HTTP(S) peer (ZHTTPTestPeer.py) for a test; HTTPS with a self-signed
// certificate for its address made on the spot; optionally a web panel device's site, or a
// Raruzoviru device played from a folder (see the script's usage).
#include "ZTestSupport.h"

#include <juce_core/juce_core.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

class ZHTTPTestPeer
{
public:
    // With a site folder the peer also plays a web panel device serving that folder.
    explicit ZHTTPTestPeer(bool https, const juce::File& site = {}) : ZHTTPTestPeer(https, site, "127.0.0.1", {}) {}

    // A file's line in a Raruzoviru device's uploads.log: "<path> <length> <sha256>".
    static juce::String ZuploadLine(const juce::String& path, const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData(data);
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(static_cast<const unsigned char*>(data.getData()), data.getSize(), digest);
        return path + " " + juce::String((juce::int64) data.getSize()) + " " +
               juce::String::toHexString(digest, SHA256_DIGEST_LENGTH, 0);
    }

    // A Raruzoviru device on the 127.0.0.x host, played from the folder; on the port given (0: one
    // the system chooses) and with the key of another peer (null: a key of its own, made now).
    static std::unique_ptr<ZHTTPTestPeer> ZraruzoviruDevice(const juce::File& folder, const juce::String& host,
                                                            int port = 0, const ZHTTPTestPeer* keyOf = nullptr)
    {
        juce::StringArray environment{"ZHTTP_TEST_RARUZOVIRU=" + folder.getFullPathName()};
        if (port != 0)
            environment.add("ZHTTP_TEST_PORT=" + juce::String(port));
        return std::make_unique<ZHTTPTestPeer>(true, juce::File(), host, environment, keyOf);
    }

    ZHTTPTestPeer(bool https, const juce::File& site, const juce::String& host, const juce::StringArray& environment,
                  const ZHTTPTestPeer* keyOf = nullptr)
        : address(host)
    {
        juce::StringArray command{"env", "ZHTTP_TEST_HOST=" + host};
        command.addArray(environment);
        if (site != juce::File())
            command.add("ZHTTP_TEST_SITE=" + site.getFullPathName());
        command.add("python3");
        command.add(ztest::sourceDir().getChildFile("tests/common/ZHTTPTestPeer.py").getFullPathName());
        if (https && keyOf != nullptr)
        {
            // A device coming back as it was: its certificate and key copied.
            certificate = folder.file("peer.crt");
            key = folder.file("peer.key");
            keyOf->certificate.copyFileTo(certificate);
            keyOf->key.copyFileTo(key);
            command.add(certificate.getFullPathName());
            command.add(key.getFullPathName());
        }
        else if (https)
        {
            makeCertificate();
            command.add(certificate.getFullPathName());
            command.add(key.getFullPathName());
        }
        if (!process.start(command, juce::ChildProcess::wantStdOut))
            return;
        // The port is taken from a whole line only: a slow interpreter start (a loaded machine)
        // must not leave a cut line read as another port. The bound is checked between bytes;
        // a peer that dies ends the read.
        juce::String line;
        const auto until = juce::Time::getMillisecondCounter() + 60000;
        char byte = 0;
        bool whole = false;
        while (juce::Time::getMillisecondCounter() < until && process.readProcessOutput(&byte, 1) == 1)
        {
            if (byte == '\n')
            {
                whole = true;
                break;
            }
            line += byte;
        }
        port = whole ? line.trim().getIntValue() : 0;
        base = juce::String(https ? "https" : "http") + "://" + host + ":" + juce::String(port);
    }
    ~ZHTTPTestPeer() { process.kill(); }
    // Ends the peer's process (a device switched off); its certificate and key stay for another.
    void Zstop() { process.kill(); }

    bool ZisRunning() const { return port > 0; }
    juce::String Zurl(const juce::String& path) const { return base + path; }
    // The peer's own certificate, which a download may trust through the network seam.
    juce::File ZcertificateFile() const { return certificate; }
    int port = 0;

private:
    void makeCertificate()
    {
        EVP_PKEY* pkey = EVP_RSA_gen(2048);
        X509* x509 = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        X509_gmtime_adj(X509_getm_notBefore(x509), 0);
        X509_gmtime_adj(X509_getm_notAfter(x509), 86400);
        X509_set_pubkey(x509, pkey);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, (const unsigned char*) address.toRawUTF8(), -1, -1, 0);
        X509_set_issuer_name(x509, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
        const juce::String altName = "IP:" + address;
        if (X509_EXTENSION* san =
                X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, const_cast<char*>(altName.toRawUTF8())))
        {
            X509_add_ext(x509, san, -1);
            X509_EXTENSION_free(san);
        }
        X509_sign(x509, pkey, EVP_sha256());
        certificate = folder.file("peer.crt");
        key = folder.file("peer.key");
        if (FILE* f = std::fopen(certificate.getFullPathName().toRawUTF8(), "wb"))
        {
            PEM_write_X509(f, x509);
            std::fclose(f);
        }
        if (FILE* f = std::fopen(key.getFullPathName().toRawUTF8(), "wb"))
        {
            PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(f);
        }
        X509_free(x509);
        EVP_PKEY_free(pkey);
    }

    juce::String address;
    ztest::TempFolder folder;
    juce::File certificate, key;
    juce::ChildProcess process;
    juce::String base;
};
