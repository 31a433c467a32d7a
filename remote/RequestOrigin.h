#pragma once

#include <QString>

class QHttpServerRequest;
class QTcpSocket;

// Where a request to the phone server comes from, and whether it may be answered.
namespace RequestOrigin
{
// Why a request from where it comes is not answered (a foreign page, a host name, a body that is
// not JSON), or an empty text when it may go on. pListenPort is the server's own port, -1 while
// it listens on none.
QString Refusal(const QHttpServerRequest& pRequest, int pListenPort, QTcpSocket* pSocket);
} // namespace RequestOrigin
