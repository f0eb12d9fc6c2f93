// Numbers of the ad service's binary protocol; only the ad request is used.
#pragma once

struct ConnectConstants {
  static const int REQUEST_CHECK_CODE;
  static const int RESPONSE_CHECK_CODE;
  static const int CONNECT_PROTOCOL_VERSION;
  static const int LOGIN_PROTCOL_VERSION;
  static const int QDX_PROTOCOL_VERSION;
  static const int AD_PROTCOL_VERSION;
  static const int REQUEST_TERMINATION_CODE;
  static const int RESPONSE_TERMINATION_CODE;
  static const int REQCMD_STARTUP;
  static const int REQCMD_LOGIN;
  static const int REQCMD_QDX_DATA;
  static const int REQCMD_AD_DATA;
  static const int REQCMD_CONTENT_START_ID;
  static const int RESTAG_SERVER_ERROR;
  static const int RESTAG_LOGIN_RESULT;
  static const int RESTAG_CONNECT_TRANSACTION_ID;
  static const int RESTAG_USERINFO;
  static const int RESTAG_TAVIK_SERVICE_INFO;
  static const int RESTAG_SERVERSIDE_INFO;
  static const int RESTAG_QDX_DATA;
  static const int RESTAG_AD_DATA;
  static const int RESTAG_CONTENT_START_ID;
  static const int LOGIN_RESULT_FAILURE;
  static const int LOGIN_RESULT_SUCCESS;
  static const int QDX_NEXT_ACTION_HALT;
  static const int QDX_NEXT_ACTION_CONTINUE;
  static const int WEB_TYPE_URL;   // xmlGetType: the link list is fetched from xmlUrl
  static const int WEB_TYPE_HTML;  // xmlGetType: the link list is inline
};
