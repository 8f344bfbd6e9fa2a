#pragma once
// A "multipart/form-data" body built in memory: text fields and files, in the order added.
//
//   velplat::MultipartBody form;
//   form.addField("titolo", "Bozza");
//   form.addFile("file", "bozza.png", "image/png", pngBytes);
//   request.body = form.bytes();
//   velplat::setHeader(request.headers, "Content-Type", form.contentType());

#include <QByteArray>
#include <QString>

#include <vector>

namespace velplat {

class MultipartBody {
public:
    // A fresh random boundary; `boundary` is for tests that compare whole bodies.
    MultipartBody();
    explicit MultipartBody(QByteArray boundary);

    void addField(const QString& name, const QString& value);
    void addFile(const QString& name, const QString& fileName, const QByteArray& contentType, QByteArray data);

    QByteArray contentType() const;
    QByteArray bytes() const;
    const QByteArray& boundary() const { return m_boundary; }

private:
    struct Part {
        QByteArray headers;
        QByteArray data;
    };

    QByteArray m_boundary;
    std::vector<Part> m_parts;
};

} // namespace velplat
