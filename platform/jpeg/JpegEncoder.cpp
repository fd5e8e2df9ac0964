/*
 * Turns a picture into JPEG bytes in memory through libjpeg's C interface. The picture is first
 * converted to packed RGB, then encodeInto feeds it to the compressor row by row. A libjpeg error
 * jumps out of the library back into encodeInto, which returns false, and encode throws with the
 * message left in the context.
 */
#include "platform/jpeg/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace zibbo {

namespace {

// As in the decoder: libjpeg's fatal errors jump back here; what survives the jump lives in
// the caller's context.
struct EncodeContext {
    jpeg_compress_struct info{};
    jpeg_error_mgr errorManager{};
    std::jmp_buf jumpBack{};
    char message[JMSG_LENGTH_MAX] = {};
    // Null with size 0 makes jpeg_mem_dest allocate the buffer itself and grow it as needed. The
    // final address and size are stored when compression finishes, so encode copies the bytes only
    // on success.
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

void failEncoding(j_common_ptr info) {
    auto* context = reinterpret_cast<EncodeContext*>(info->client_data);
    (*info->err->format_message)(info, context->message);
    std::longjmp(context->jumpBack, 1);
}

bool encodeInto(EncodeContext& context, const QImage& rgb, int quality) {
    context.info.err = jpeg_std_error(&context.errorManager);
    context.errorManager.error_exit = failEncoding;
    context.info.client_data = &context;
    // Armed before the first libjpeg call that can fail; a jump without it would have nowhere to
    // land.
    if (setjmp(context.jumpBack) != 0) {
        jpeg_destroy_compress(&context.info);
        return false;
    }
    jpeg_create_compress(&context.info);
    jpeg_mem_dest(&context.info, &context.output, &context.outputSize);
    context.info.image_width = static_cast<JDIMENSION>(rgb.width());
    context.info.image_height = static_cast<JDIMENSION>(rgb.height());
    context.info.input_components = 3;
    context.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&context.info);
    jpeg_set_quality(&context.info, quality, TRUE);
    jpeg_start_compress(&context.info, TRUE);
    // Rows are looked up one at a time because QImage pads them to 4 bytes: 5 RGB pixels take 16
    // bytes, not 15. jpeg_write_scanlines advances next_scanline.
    while (context.info.next_scanline < context.info.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(context.info.next_scanline)));
        jpeg_write_scanlines(&context.info, &row, 1);
    }
    jpeg_finish_compress(&context.info);
    jpeg_destroy_compress(&context.info);
    return true;
}

}  // namespace

std::string JpegEncoder::encode(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    EncodeContext context;
    const bool ok = encodeInto(context, rgb, quality);
    std::string bytes;
    if (context.output) {
        if (ok) bytes.assign(reinterpret_cast<const char*>(context.output), context.outputSize);
        std::free(context.output);
    }
    if (!ok)
        throw std::runtime_error(std::string("cannot encode the JPEG picture: ") + context.message);
    return bytes;
}

}  // namespace zibbo
