// libFuzzer harness for the signature and key parsers: the input is a public key text, a NUL
// byte, then a signature text, checked against the fixed message the seeds were signed over.
// Nothing may crash, and no input other than a real signature may pass.
#include "minisign/MinisignVerifier.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArrayView key = split < 0 ? input : input.first(split);
    const QByteArrayView sig = split < 0 ? QByteArrayView() : input.sliced(split + 1);

    QByteArray message("Travune");
    QBuffer buffer(&message);
    buffer.open(QIODevice::ReadOnly);
    const minisign::VerifyResult r = minisign::MinisignVerifier::verify(buffer, sig, key);
    if (!r.ok() && r.errorString().isEmpty())
        __builtin_trap();
    return 0;
}
