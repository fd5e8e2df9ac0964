#include "platform/jpeg/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/ErrorReporter.h"

namespace zibbo {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back to
// the decoding function, which is plain C in shape: every object that outlives the jump lives
// in this context, owned by the caller, so no C++ destructor is ever skipped.
struct DecodeContext {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errorManager{};
    std::jmp_buf jumpBack{};
    char message[JMSG_LENGTH_MAX] = {};
    QImage image;
    bool tooLarge = false;
};

void failDecoding(j_common_ptr info) {
    auto* context = reinterpret_cast<DecodeContext*>(info->client_data);
    (*info->err->format_message)(info, context->message);
    std::longjmp(context->jumpBack, 1);
}

// A warning means the data is damaged (a truncated file decodes to grey otherwise): refuse it.
void warnDecoding(j_common_ptr info, int level) {
    if (level < 0) failDecoding(info);
}

bool decodeInto(DecodeContext& context, const unsigned char* bytes, unsigned long size) {
    context.info.err = jpeg_std_error(&context.errorManager);
    context.errorManager.error_exit = failDecoding;
    context.errorManager.emit_message = warnDecoding;
    context.info.client_data = &context;
    if (setjmp(context.jumpBack) != 0) {
        jpeg_destroy_decompress(&context.info);
        return false;
    }
    jpeg_create_decompress(&context.info);
    jpeg_mem_src(&context.info, bytes, size);
    jpeg_read_header(&context.info, TRUE);
    if (context.info.image_width > static_cast<JDIMENSION>(JpegDecoder::maxSidePixels) ||
        context.info.image_height > static_cast<JDIMENSION>(JpegDecoder::maxSidePixels)) {
        context.tooLarge = true;
        jpeg_destroy_decompress(&context.info);
        return false;
    }
    context.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&context.info);
    context.image = QImage(static_cast<int>(context.info.output_width),
                           static_cast<int>(context.info.output_height), QImage::Format_RGB888);
    while (context.info.output_scanline < context.info.output_height) {
        JSAMPROW row = context.image.scanLine(static_cast<int>(context.info.output_scanline));
        jpeg_read_scanlines(&context.info, &row, 1);
    }
    jpeg_finish_decompress(&context.info);
    jpeg_destroy_decompress(&context.info);
    return true;
}

}  // namespace

QImage JpegDecoder::decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) throw PictureError("not a JPEG picture: the data is empty");
    DecodeContext context;
    if (!decodeInto(context, bytes.data(), static_cast<unsigned long>(bytes.size()))) {
        if (context.tooLarge) throw PictureError("JPEG picture too large");
        throw PictureError(std::string("not a valid JPEG picture: ") + context.message);
    }
    return std::move(context.image);
}

QImage JpegDecoder::decodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PictureError("cannot open the picture " + file.string());
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (in.bad()) throw PictureError("cannot read the picture " + file.string());
    try {
        return decode(bytes);
    } catch (const PictureError& e) {
        throw PictureError(file.string() + ": " + e.what());
    }
}

}  // namespace zibbo
